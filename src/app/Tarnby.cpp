#include "app/AppResources.h"
#include "app/MainWindow.h"
#include "app/TarnbyApplication.h"
#include "cli/CommandLine.h"
#include "cli/HeadlessCommands.h"
#include "core/BackgroundTask.h"
#include "core/Errors.h"
#include "core/FormatSettings.h"
#include "core/LogFileReadAhead.h"
#include "core/RecoveryJournal.h"
#include "core/SessionBusProbe.h"
#include "core/SettingsStore.h"
#include "core/StringTable.h"
#include "core/SystemClock.h"
#include "core/UiTranslation.h"
#include "core/Version.h"
#include "dialogs/AboutBox.h"
#include "dialogs/HelpKeyFilter.h"
#include "dialogs/HelpWindow.h"
#include "prompts/QtUserPrompts.h"

#include <QIcon>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <functional>

// Outside any namespace: the macro declares the resource library's own initialiser.
namespace {

void nameApplication() {
    QCoreApplication::setApplicationName(StringTable::applicationTitle);
    QCoreApplication::setOrganizationName(QString::fromUtf8(TarnbyVersion::companyName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(TarnbyVersion::version));
}

QtMessageHandler qtMessageHandler = nullptr;

// A command's standard error holds its failure alone, so a script can show it as it is: Qt's notes
// on its own set-up (an unset runtime folder, say) are dropped, its errors kept.
void keepOnlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtMessageHandler)
        qtMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The commands for scripts: no window, no display, nothing on the screen.
int runHeadless(const CommandLine::Options& options) {
    SystemClock clock;
    // The same decimal places and name as the window would use.
    const Preferences stored = SettingsStore::read().settings.preferences;
    HeadlessCommands::Preferences preferences;
    preferences.decimalPlaces = stored.decimalPlaces;
    preferences.userName = stored.yourName;
    const HeadlessCommands commands(FormatSettings::system(), clock, preferences);
    return HeadlessCommands::deliver(commands.run(options), stdout, stderr);
}

struct OpenedJournal {
    std::unique_ptr<RecoveryJournal> journal;
    QString problem;
};

// The program runs without a journal when its folder cannot be used, and says so.
OpenedJournal openJournal(const QString& folder, const Clock& clock) {
    try {
        return {std::make_unique<RecoveryJournal>(folder, clock), {}};
    } catch (const TarnbyError& error) {
        return {nullptr, error.message()};
    }
}

// What the journal's opening came to, on the window's thread.
OpenedJournal openedJournal(BackgroundTask<OpenedJournal>& opening) {
    try {
        return opening.take();
    } catch (...) {
        return {nullptr, currentExceptionMessage().value_or(QString())};
    }
}

// Asked before the application object is made: Qt's accessibility bridge may wait on the bus
// from then on. Without an answer in two seconds, the program starts without the bus (the desktop's
// idle time and accessibility need it) rather than never.
bool leaveOutAnUnansweringSessionBus() {
    using namespace std::chrono_literals;
    if (SessionBusProbe::probe(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR"),
                               2s) != SessionBusProbe::Outcome::Unanswered)
        return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", SessionBusProbe::unusableAddress);
    return true;
}

int runWindow(int argc, char* argv[]) {
    const bool withoutSessionBus = leaveOutAnUnansweringSessionBus();
    TarnbyApplication app(argc, argv);
    ensureAppResources();
    nameApplication();
    const UiTranslation translation;
    if (withoutSessionBus)
        std::fprintf(stderr, "%s\n", qPrintable(withFullStop(StringTable::sessionBusUnanswered())));

    // The application has taken Qt's own options (-style, -platform); the rest are ours.
    const CommandLine::Options options = CommandLine::parse(TarnbyApplication::arguments());
    if (options.command != CommandLine::Command::OpenWindow)
        return runHeadless(options); // an option of ours the application left over

    TarnbyApplication::setWindowIcon(QIcon(QStringLiteral(":/tarnby.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnby"));
    app.installEventFilter(new HelpKeyFilter(&app));

    // A log named at start is read while the splash stands, so that the window has it when it
    // shows: only the rest of a longer reading is waited for then, with its progress.
    const FormatSettings settings = FormatSettings::system();
    std::shared_ptr<LogFileReadAhead> readAhead;
    if (!options.fileToOpen.isEmpty() && QFileInfo::exists(options.fileToOpen))
        readAhead = std::make_shared<LogFileReadAhead>(
            options.fileToOpen, settings, SettingsStore::read().settings.preferences.decimalPlaces);
    // The about box stands as a splash while the program gets ready.
    std::unique_ptr<AboutBox> splash = AboutBox::showSplash();
    QtUserPrompts prompts;
    SystemClock clock;
    // The journal's lock is written through to the disk, a wait of milliseconds or more: it is
    // taken while the window is built. The window shows once it is built and the journal is
    // open, whichever comes last (the splash is painted meanwhile, which may tell of the journal).
    OpenedJournal opened; // outlives the window, which keeps to it until its end
    bool journalOpened = false;
    std::function<void()> showWindow; // once the window is built
    BackgroundTask<OpenedJournal> openingJournal = BackgroundTask<OpenedJournal>::run(
        [folder = RecoveryJournal::defaultFolder(), &clock](TaskProgress&) {
            return openJournal(folder, clock);
        },
        &app,
        [&] {
            opened = openedJournal(openingJournal);
            journalOpened = true;
            if (showWindow)
                showWindow();
        });
    MainWindow window(settings, clock, prompts);
    prompts.setParentWidget(&window);
    prompts.setHelpHandler([&window](int context) { HelpWindow::open(&window, context); });
    window.setStartupFile(options.fileToOpen, std::move(readAhead));
    app.setLastGuard([&window] { window.keepForRecovery(); });
#if QT_CONFIG(sessionmanager)
    // A logout asks what a close would ask, while the desktop lets it; the journal covers the
    // rest.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager& manager) {
                         const bool mayAsk = manager.allowsInteraction();
                         const bool goOn = window.prepareForSessionEnd(mayAsk);
                         if (mayAsk)
                             manager.release();
                         if (!goOn)
                             manager.cancel();
                     });
#endif
    showWindow = [&] {
        window.setRecoveryJournal(opened.journal.get());
        splash.reset();
        if (!opened.problem.isEmpty())
            QTimer::singleShot(0, &window, [&prompts, problem = opened.problem] {
                prompts.showMessage(UserPrompts::Icon::Warning, withFullStop(problem));
            });
        window.show();
    };
    if (journalOpened)
        showWindow();
    const int result = TarnbyApplication::exec();
    app.setLastGuard({}); // the window goes before the application
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    // Which application object to make is decided first: only the window may need a display.
    const CommandLine::Host host = CommandLine::hostFor(CommandLine::argumentsOf(argc, argv));
    if (host != CommandLine::Host::Window)
        qtMessageHandler = qInstallMessageHandler(keepOnlyQtErrors);
    switch (host) {
    case CommandLine::Host::Window:
        return runWindow(argc, argv);
    case CommandLine::Host::Core: {
        QCoreApplication app(argc, argv);
        nameApplication();
        const UiTranslation translation; // the messages as the window words them
        return runHeadless(CommandLine::parse(QCoreApplication::arguments()));
    }
    case CommandLine::Host::Gui: {
        // The report lays out text and paints a PDF; the offscreen platform serves its fonts.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        nameApplication();
        const UiTranslation translation;
        return runHeadless(CommandLine::parse(QCoreApplication::arguments()));
    }
    }
    return CommandLine::BadUsage;
}
