// Prints what the next start would offer back from a folder of recovery journals, as the program
// reads them at start, so the crash harness can compare it with the files a killed run left:
//   running RATE START LASTSEEN FILE
//   unsaved CUT ROWS-SHA256 RATE-LINE FILE
//   set-aside PATH REASON
// The folder given is used as the program would use it: run it on a copy.
#include "core/Errors.h"
#include "core/RecoveryJournal.h"
#include "core/SystemClock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTextStream>

namespace {

// The rows of a data file: everything after its header and rate lines.
QByteArray rowsOf(const QByteArray& log) {
    const qsizetype header = log.indexOf('\n');
    const qsizetype rate = header < 0 ? -1 : log.indexOf('\n', header + 1);
    return rate < 0 ? QByteArray() : log.mid(rate + 1);
}

QByteArray rateLineOf(const QByteArray& log) {
    const QList<QByteArray> lines = log.left(4096).split('\n');
    return lines.size() > 1 ? lines.at(1).trimmed() : QByteArray();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: journal_offers FOLDER\n";
        return 2;
    }
    QTextStream out(stdout);
    try {
        const SystemClock clock;
        const RecoveryJournal journal(QString::fromLocal8Bit(argv[1]), clock);
        const Leftovers leftovers = journal.takeLeftovers();
        for (const LeftoverJournal& leftover : leftovers.journals) {
            if (const auto& event = leftover.runningEvent())
                out << "running " << event->hourlyRate.raw() << ' '
                    << QString::number(event->start, 'g', 17) << ' '
                    << QString::number(event->lastSeen, 'g', 17) << ' ' << event->fileName << '\n';
            if (leftover.unsavedLog()) {
                const UnsavedLogRecord record = leftover.readUnsavedLog();
                out << "unsaved " << (record.cutShort ? 1 : 0) << ' '
                    << QCryptographicHash::hash(rowsOf(record.logBytes), QCryptographicHash::Sha256)
                           .toHex()
                    << ' ' << rateLineOf(record.logBytes) << ' ' << record.fileName << '\n';
            }
        }
        for (const SetAsideFile& file : leftovers.setAside)
            out << "set-aside " << file.path << ' ' << file.reason << '\n';
    } catch (const TarnbyError& error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
    return 0;
}
