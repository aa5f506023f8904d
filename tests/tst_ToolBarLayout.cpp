/*
 * Checks the tool bar layout value and the file that stores it. placeableItems keeps only what can
 * go on the bar, and a written layout reads back equal. The tests also expect read to give no
 * layout for missing, malformed, oversized or non-regular files, write to report a place it cannot
 * use by returning false, and the default path to sit in the user settings folder. Every test
 * works inside the one temporary folder the test object owns.
 */
#include "TestRunner.h"
#include "core/ToolBarLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// The separator marker as the layout stores it, so the data rows can mix it freely with action
// names.
const QString sep = ToolBarLayout::separator;

// True only when the file opened for writing and every byte went out, so a short write counts as
// failure and the test stops there.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestToolBarLayout : public QObject {
    Q_OBJECT
private slots:
    void placeableItems_data();
    void placeableItems();
    void writtenLayoutReadsBack();
    void unreadableFilesGiveNoLayout_data();
    void unreadableFilesGiveNoLayout();
    void onlyRegularFilesAreRead();
    void unwritablePlaceIsNoError();
    void fileCarriesProgramNameInConfigFolder();

private:
    // Shared by every test of the class; QTemporaryDir removes it and its contents when the test
    // object is destroyed.
    QTemporaryDir m_folder;
};

// Each row gives the stored items and what placeableItems should keep out of the three actions
// offered in placeableItems: unknown names and repeated copies drop out, separators at either end
// vanish, and a run of separators becomes one.
void TestToolBarLayout::placeableItems_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    const QString a = QStringLiteral("New1"), b = QStringLiteral("Save1"),
                  c = QStringLiteral("ClearLog1");

    QTest::newRow("kept as it is") << QStringList{a, sep, b, c} << QStringList{a, sep, b, c};
    QTest::newRow("unknown action left out")
        << QStringList{a, QStringLiteral("Gone1"), b} << QStringList{a, b};
    QTest::newRow("second copy left out") << QStringList{a, b, a} << QStringList{a, b};
    QTest::newRow("separators at the ends") << QStringList{sep, a, b, sep} << QStringList{a, b};
    QTest::newRow("doubled separator") << QStringList{a, sep, sep, b} << QStringList{a, sep, b};
    // Dropping Gone1 from {a, sep, Gone1, sep, b} leaves a, sep, sep, b; the doubled separator
    // then collapses, giving a, sep, b.
    QTest::newRow("separator left alone by a gone action")
        << QStringList{a, sep, QStringLiteral("Gone1"), sep, b} << QStringList{a, sep, b};
    // With no action left, no separator survives either, so the result is empty rather than one
    // separator.
    QTest::newRow("only separators") << QStringList{sep, sep} << QStringList{};
    QTest::newRow("empty") << QStringList{} << QStringList{};
}

void TestToolBarLayout::placeableItems() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    const QStringList available = {QStringLiteral("New1"), QStringLiteral("Save1"),
                                   QStringLiteral("ClearLog1")};
    // The extra parentheses keep the comma inside the braces from splitting the QCOMPARE macro's
    // arguments.
    QCOMPARE((ToolBarLayout{items, false}.placeableItems(available)), expected);
}

void TestToolBarLayout::writtenLayoutReadsBack() {
    QVERIFY(m_folder.isValid());
    // The folder is created when it is not there yet.
    const QString path = m_folder.filePath(QStringLiteral("sub/folder/tarnby.set"));
    // The first layout holds an unknown name and shows that write keeps it as stored, since
    // filtering happens only in placeableItems. The second is empty and overwrites the first at
    // the same path; both must read back equal.
    for (const ToolBarLayout& layout :
         {ToolBarLayout{{QStringLiteral("New1"), sep, QStringLiteral("Gone1")}, true},
          ToolBarLayout{{}, false}}) {
        QVERIFY(ToolBarLayoutFile::write(path, layout));
        QCOMPARE(ToolBarLayoutFile::read(path), std::optional<ToolBarLayout>(layout));
    }
}

// A null QByteArray means no file is written at all, while an empty but non-null one writes a
// zero-byte file, so "missing" and "empty" test different cases.
void TestToolBarLayout::unreadableFilesGiveNoLayout_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not JSON") << QByteArray("New1\nSave1\n");
    QTest::newRow("no item list") << QByteArray(R"({"showCaptions": true})");
    QTest::newRow("items not a list") << QByteArray(R"({"items": "New1"})");
    QTest::newRow("a list, not an object") << QByteArray(R"(["New1"])");
    QTest::newRow("far too large") << QByteArray(200 * 1024, ' ');
}

void TestToolBarLayout::unreadableFilesGiveNoLayout() {
    QFETCH(QByteArray, content);
    const QString path = m_folder.filePath(QStringLiteral("unreadable.set"));
    // Every row uses the same name, so a file left by an earlier row is removed first; otherwise
    // the "missing" row could find old content.
    QFile::remove(path);
    if (!content.isNull())
        QVERIFY(writeBytes(path, content));
    QCOMPARE(ToolBarLayoutFile::read(path), std::nullopt);
    // A folder of the file's name is no layout either.
    QCOMPARE(ToolBarLayoutFile::read(m_folder.path()), std::nullopt);
}

void TestToolBarLayout::onlyRegularFilesAreRead() {
    // A pipe in the file's place would keep the start waiting for a writer that never comes.
    const QString pipe = m_folder.filePath(QStringLiteral("pipe.set"));
    // mkfifo makes a named pipe with owner-only access; a result of 0 means it exists, so what
    // follows tests read and not the setup.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(ToolBarLayoutFile::read(pipe), std::nullopt);
    // A layout kept elsewhere and linked in, as people keep their settings, is read.
    const QString kept = m_folder.filePath(QStringLiteral("kept.set"));
    const QString linked = m_folder.filePath(QStringLiteral("linked.set"));
    const ToolBarLayout layout{{QStringLiteral("New1"), sep, QStringLiteral("Save1")}, true};
    QVERIFY(ToolBarLayoutFile::write(kept, layout));
    // QFile::link makes a symbolic link, so refusing non-regular files must not also refuse a link
    // that leads to a regular one.
    QVERIFY(QFile::link(kept, linked));
    QCOMPARE(ToolBarLayoutFile::read(linked), std::optional<ToolBarLayout>(layout));
}

void TestToolBarLayout::unwritablePlaceIsNoError() {
    // A folder that cannot be made (a file stands in its way) and a name that is a folder.
    const QString blocker = m_folder.filePath(QStringLiteral("plain-file"));
    QVERIFY(writeBytes(blocker, "x"));
    const ToolBarLayout layout{{QStringLiteral("New1")}, true};
    // "plain-file" is a regular file, so no folder can be made beneath it; write must simply
    // return false.
    QVERIFY(!ToolBarLayoutFile::write(blocker + QStringLiteral("/tarnby.set"), layout));
    // The temporary folder itself as the target: a folder cannot be opened as a file for writing.
    QVERIFY(!ToolBarLayoutFile::write(m_folder.path(), layout));
}

void TestToolBarLayout::fileCarriesProgramNameInConfigFolder() {
    // The file goes where the settings go, so a test's own settings folder holds it too, and it
    // is named after the program.
    QTemporaryDir settings;
    // Redirects native user-scope settings to a fresh folder. completeBaseName drops only the last
    // suffix, so a program "a.b.c" expects "a.b.set" under the organisation and application
    // folders.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QCOMPARE(ToolBarLayoutFile::defaultPath(),
             settings.path() + QStringLiteral("/Veldmark/Tarnby/") +
                 QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                 QStringLiteral(".set"));
}

TARNBY_TEST_GUILESS_MAIN(TestToolBarLayout)
#include "tst_ToolBarLayout.moc"
