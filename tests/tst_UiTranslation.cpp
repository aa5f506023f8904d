/*
 * Checks that UiTranslation picks a language from the user's list and installs German only for as
 * long as the object lives. The German main window and dialogs must keep every Alt+letter unique
 * within one place and cut no caption off. Helper functions reduce captions to their accelerator
 * letters and report the first clash with both captions, so a failure names them. Settings go to a
 * temporary folder for the whole run, and the scripted prompts are checked and renewed after each
 * test.
 */
#include "DialogFixture.h"
#include "TestDoubles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "VerifyPrompts.h"
#include "app/MainActions.h"
#include "app/MainWindow.h"
#include "app/RecentLogsMenu.h"
#include "core/StringTable.h"
#include "core/UiTranslation.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CustomizeToolBar.h"
#include "dialogs/DateRangeDialog.h"
#include "dialogs/EditEventDialog.h"
#include "dialogs/PreferencesDialog.h"
#include "summary/SummaryWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// The letter after the one "&" of a caption, lower-cased, or nothing.
QChar acceleratorOf(QString text) {
    // "&&" shows a literal ampersand, so it goes first: "Save && &Quit" becomes "Save  &Quit",
    // giving 'q'.
    text.replace(u"&&"_s, QString());
    const qsizetype at = text.indexOf(u'&');
    // A lone "&" at the end names no letter and gives the null QChar, as does a caption with no
    // "&".
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// The first accelerator that two of `captions` share, with both captions, or an empty text.
QString sharedAccelerator(const QStringList& captions) {
    // Maps each letter seen to the first caption that used it; "&Open" then "&Options" returns
    // "&Open and &Options".
    QHash<QChar, QString> taken;
    for (const QString& caption : captions) {
        const QChar key = acceleratorOf(caption);
        // A caption with no letter cannot clash, so it is skipped.
        if (key.isNull())
            continue;
        if (taken.contains(key))
            return taken.value(key) + u" and "_s + caption;
        taken.insert(key, caption);
    }
    return {};
}

QStringList captionsOf(const QList<QAction*>& actions) {
    QStringList captions;
    // Separators carry no caption and are left out.
    for (const QAction* action : actions)
        if (!action->isSeparator())
            captions << action->text();
    return captions;
}

// The captions whose accelerators work anywhere in `window`: its buttons and the labels that
// lead to a control.
QStringList controlCaptions(const QWidget& window) {
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window))
            captions << button->text();
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window))
            captions << label->text();
    return captions;
}

} // namespace

class TestUiTranslation : public QObject {
    Q_OBJECT

    ManualClock clock;
    ScriptedPrompts prompts;
    QTemporaryDir settingsFolder;

private slots:
    void initTestCase() {
        // Once for the whole class, so every window made here keeps its settings in the temporary
        // folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    }
    void cleanup() {
        verifyPromptsUsedAsScripted(prompts);
        // A fresh script drops any answers left over from the test just checked.
        prompts = ScriptedPrompts(); // each test starts with a script of its own
    }

    // The rows show the rule. The first entry whose language is offered wins, matched by language
    // alone, so "de-CH" and "de_AT.UTF-8" still give "de". An English or "C" entry ahead of German
    // wins with an empty result, meaning no translation.
    void choosesTheFirstLanguageTheUserReadsThatTheProgramSpeaks_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("German") << QStringList{u"de-DE"_s, u"de"_s} << u"de"_s;
        QTest::newRow("German of Switzerland") << QStringList{u"de-CH"_s} << u"de"_s;
        QTest::newRow("as the environment names it") << QStringList{u"de_AT.UTF-8"_s} << u"de"_s;
        QTest::newRow("English before German") << QStringList{u"en-GB"_s, u"de"_s} << QString();
        QTest::newRow("French, then German") << QStringList{u"fr-FR"_s, u"de-DE"_s} << u"de"_s;
        QTest::newRow("French alone") << QStringList{u"fr-FR"_s, u"fr"_s} << QString();
        QTest::newRow("the C locale before German") << QStringList{u"C"_s, u"de"_s} << QString();
        QTest::newRow("none") << QStringList() << QString();
    }
    void choosesTheFirstLanguageTheUserReadsThatTheProgramSpeaks() {
        QFETCH(QStringList, uiLanguages);
        // QTEST compares with the row's "chosen" column; the program offers "de" and "nl".
        QTEST(UiTranslation::chooseLanguage(uiLanguages, {u"de"_s, u"nl"_s}), "chosen");
    }

    void theProgramCarriesItsGermanAndLeavesEnglishAsWritten() {
        QVERIFY(UiTranslation::availableLanguages(UiTranslation::programFolder).contains(u"de"_s));
        const UiTranslation english(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // English gives an empty language: nothing is installed and strings stay as written.
        QCOMPARE(english.language(), QString());
        QCOMPARE(StringTable::untitled(), u"Untitled"_s);
    }

    void theMainWindowSpeaksGermanWhileTheTranslationIsInstalled() {
        {
            const UiTranslation translation(german());
            QCOMPARE(translation.language(), u"de"_s);
            MainWindow window(formatsOf(u"de_DE"_s), clock, prompts);
            QCOMPARE(window.windowTitle(), u"Unbenannt - Tarnby"_s);
            QStringList menus;
            for (const QAction* menu : window.menuBar()->actions())
                menus << menu->text();
            QCOMPARE(menus,
                     (QStringList{u"&Datei"_s, u"&Bearbeiten"_s, u"&Optionen"_s, u"&Hilfe"_s}));
            const QAbstractItemModel* columns =
                window.findChild<QTableView*>(u"eventList"_s)->horizontalHeader()->model();
            QCOMPARE(columns->headerData(0, Qt::Horizontal).toString(), u"Datum"_s);
            QCOMPARE(columns->headerData(4, Qt::Horizontal).toString(), u"Stundensatz €"_s);
            QCOMPARE(window.findChild<QAction*>(u"Pref1"_s)->text(), u"&Einstellungen..."_s);
            // The names the tool bar layout file keeps stay as they are.
            QVERIFY(window.findChild<QAction*>(u"FileSaveAs1"_s));
        }
        // Gone with the object: a window made afterwards speaks English again.
        MainWindow window(british(), clock, prompts);
        // Only the first menu title is needed to show that the translation is gone.
        QCOMPARE(window.menuBar()->actions().first()->text(), u"&File"_s);
    }

    void qtsOwnDialogsSpeakGermanToo() {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFileInfo::exists(folder + u"/qtbase_de.qm"_s))
            QSKIP("Qt's German translations are not installed (qt6-translations-l10n)");
        const UiTranslation translation(german());
        // The test expects this to be true once Qt's own German file has been loaded.
        QVERIFY(translation.hasQtTranslation());
        // "QPlatformTheme" is the context Qt's standard dialog buttons are translated under.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
    }

    // German captions are longer than English ones: every window still shows them whole, and
    // each Alt+letter leads to one place only.
    void everyGermanMenuAndWindowHasDistinctAccelerators() {
        const UiTranslation translation(german());
        MainWindow window(formatsOf(u"de_DE"_s), clock, prompts);
        // A recent log whose file is gone brings the File menu all of its items.
        window.findChild<RecentLogsMenu*>()->setPaths({settingsFolder.filePath(u"gone.dat"_s)});
        const QList<QAction*> menus = window.menuBar()->actions();
        // Menu titles and the window's own controls all answer Alt+letter at the same time, so
        // they are checked together.
        QCOMPARE(sharedAccelerator(captionsOf(menus) + controlCaptions(window)), QString());
        for (const QAction* menu : menus) {
            // Emitting aboutToShow lets a menu fill itself first; items then need only differ
            // within their own menu, since one menu is open at a time.
            emit menu->menu()->aboutToShow(); // the File menu puts in its recent logs
            QVERIFY2(sharedAccelerator(captionsOf(menu->menu()->actions())).isEmpty(),
                     qPrintable(sharedAccelerator(captionsOf(menu->menu()->actions()))));
        }

        DialogFixture<EditEventDialog> event(formatsOf(u"de_DE"_s));
        event.dialog.load({}, {}, {0, u"Montag"_s}); // with its Keep box
        event.show();
        DialogFixture<PreferencesDialog> preferences(formatsOf(u"de_DE"_s), Preferences());
        preferences.show();
        DialogFixture<DateRangeDialog> dates(formatsOf(u"de_DE"_s), DateRange());
        dates.show();
        const MainActions actions(window);
        CustomizeToolBar toolBar(actions.toolBarCandidates(), {}, {}, &window);
        toolBar.show();
        SummaryWindow summary(window.document(), formatsOf(u"de_DE"_s), prompts);
        summary.show();
        // Controls compete only within their own window, so each dialog is checked on its own.
        for (const QWidget* dialog : std::initializer_list<const QWidget*>{
                 &event.dialog, &preferences.dialog, &dates.dialog, &toolBar, &summary}) {
            QVERIFY2(sharedAccelerator(controlCaptions(*dialog)).isEmpty(),
                     qPrintable(dialog->windowTitle() + u": "_s +
                                sharedAccelerator(controlCaptions(*dialog))));
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->menu())
                    QVERIFY2(sharedAccelerator(captionsOf(button->menu()->actions())).isEmpty(),
                             qPrintable(button->text()));
        }
    }

    void germanWindowsCutNoTextOff() {
        const UiTranslation translation(german());
        DialogFixture<EditEventDialog> event(formatsOf(u"de_DE"_s));
        event.dialog.load({}, {}, {0, u"Montag"_s});
        event.show();
        // An empty text means the fixture found no layout fault.
        QCOMPARE(event.layoutFault(), QString());
        DialogFixture<PreferencesDialog> preferences(formatsOf(u"de_DE"_s), Preferences());
        preferences.show();
        QCOMPARE(preferences.layoutFault(), QString());
        DialogFixture<DateRangeDialog> dates(formatsOf(u"de_DE"_s), DateRange());
        dates.show();
        QCOMPARE(firstCutOffControl(dates.dialog), QString());

        AboutBox about(nullptr);
        about.useAsAboutBox();
        about.show();
        // Waits until the window is exposed, so sizes are final before captions are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(firstCutOffControl(about), QString());

        MainWindow window(formatsOf(u"de_DE"_s), clock, prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(firstCutOffControl(window), QString());

        SummaryWindow summary(window.document(), formatsOf(u"de_DE"_s), prompts);
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QCOMPARE(firstCutOffControl(summary), QString());
    }
};

TARNBY_TEST_MAIN(TestUiTranslation)
#include "tst_UiTranslation.moc"
