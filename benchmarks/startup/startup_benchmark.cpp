// How long Quillmor takes from the start of main to its first painted frame, and how much
// memory it holds by then, against the floor: a bare window of the same size on the same
// toolkit. One binary plays three parts. Without --child it is the parent: it starts itself
// again in a fresh process for each run, a Quillmor and a bare window back to back, and
// prints the medians and their ratios, so that a noisy machine slows both sides alike. With
// --child quillmor it runs the program's own start-up, Shell::Run(); with --child bare it
// shows an empty QWidget. Each child stops at its first frame and reports on stdout.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QIODevice>
#include <QIcon>
#include <QLabel>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTextStream>
#include <QWidget>

#include "ui/shell.h"

namespace {

using Clock = std::chrono::steady_clock;

// The most that Quillmor may take against the bare window.
constexpr double TimeTarget = 1.5;
constexpr double MemoryTarget = 1.3;

// Both processes read the same monotonic clock, so that the parent can subtract its own
// time of spawning from the child's time of entering main.
std::int64_t Nanoseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// The peak resident set of this process image so far, in KiB. Unlike getrusage(), whose
// figure survives exec and so can be the parent's, VmHWM starts afresh with the program.
std::int64_t PeakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The file reports no size, so that it is read to its end rather than line by line.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

QString SizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// What the main window shows at its first frame, so that the figures say which look they
// measured: the windows that exist, the background picture, the window icon and the font
// families that the captions and buttons actually got.
QString LookText(const QWidget& window) {
    const QLabel* picture = window.findChild<QLabel*>(QStringLiteral("Image1"));
    const QString pictureText = picture && !picture->pixmap().isNull()
                                    ? SizeText(picture->pixmap().size())
                                    : QStringLiteral("none");
    QStringList iconSizes;
    for (QSize size : window.windowIcon().availableSizes()) iconSizes << SizeText(size);
    std::set<QString> families;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        families.insert(QFontInfo(control->font()).family());
    }
    return QStringLiteral("%1 window(s); picture %2; icon %3; fonts %4")
        .arg(QApplication::topLevelWidgets().size())
        .arg(pictureText, iconSizes.isEmpty() ? QStringLiteral("none") : iconSizes.join(' '),
             QStringList(families.begin(), families.end()).join(QStringLiteral(", ")));
}

// Watches every event of the application for the first paint event of any widget. A
// window's repaint paints, in one pass, each widget that shows (the top-level itself is
// skipped where opaque children cover it), then flushes the window's backing store to the
// display; the queued call runs when control is back in the event loop, that is once the
// whole first frame has been handed to the display. There the child takes its figures and
// leaves the event loop.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(Clock::time_point mainStarted) : mainStarted_(mainStarted) {}

    // The report, one "key=value" per line; empty until the first frame.
    QString report;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()) {
            seen_ = true;
            QWidget* window = static_cast<QWidget*>(watched)->window();
            QMetaObject::invokeMethod(
                this, [this, window] { Finish(*window); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Finish(const QWidget& window) {
        const Clock::time_point frame = Clock::now();
        const std::int64_t peak = PeakResidentKiB();
        if (peak <= 0) {
            // Without the memory figure the run is a failure; the report stays empty.
            QCoreApplication::exit(1);
            return;
        }
        report = QStringLiteral("main=%1\nframe=%2\npeak=%3\nsize=%4\nplatform=%5\nlook=%6\n")
                     .arg(Nanoseconds(mainStarted_))
                     .arg(Nanoseconds(frame) - Nanoseconds(mainStarted_))
                     .arg(peak)
                     .arg(SizeText(window.size()), QApplication::platformName(), LookText(window));
        QCoreApplication::exit(0);
    }

    Clock::time_point mainStarted_;
    bool seen_ = false;
};

// Starts Quillmor or, given a size, a bare window of that size, and reports at the first
// frame.
int RunChild(int argc, char* argv[], Clock::time_point mainStarted, std::optional<QSize> bareSize) {
    QApplication application(argc, argv);
    FirstFrame firstFrame(mainStarted);
    application.installEventFilter(&firstFrame);
    if (!bareSize) {
        // The program's whole start: its shell, its main window shown, its event loop.
        quillmor::Shell::Run();
    } else {
        QWidget window;
        window.setFixedSize(*bareSize);
        window.show();
        QApplication::exec();
    }
    if (firstFrame.report.isEmpty()) return 1;
    QTextStream(stdout) << firstFrame.report;
    return 0;
}

// One child's figures, in milliseconds and MiB.
struct Sample {
    double startToMain = 0;
    double mainToFrame = 0;
    double peakMemory = 0;
};

struct Child {
    Sample sample;
    std::map<QString, QString> report;
    QByteArray warnings;  // what the child wrote on stderr
};

std::optional<Child> StartChild(const QString& mode, const QStringList& extra) {
    QProcess process;
    const Clock::time_point spawned = Clock::now();
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--child"), mode} + extra);
    const bool finished = process.waitForFinished(60000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    Child child;
    child.warnings = process.readAllStandardError();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QTextStream(stderr) << child.warnings << "The " << mode
                            << " child failed: " << process.errorString() << ", exit code "
                            << process.exitCode() << "\n";
        return std::nullopt;
    }
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.contains('=')) child.report[line.section('=', 0, 0)] = line.section('=', 1);
    }
    const double mainStarted = child.report["main"].toDouble();
    child.sample.startToMain = (mainStarted - static_cast<double>(Nanoseconds(spawned))) / 1e6;
    child.sample.mainToFrame = child.report["frame"].toDouble() / 1e6;
    child.sample.peakMemory = child.report["peak"].toDouble() / 1024;
    return child;
}

struct Spread {
    double median;
    double min;
    double max;
};

Spread Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

// "median (min..max)", in the unit's tenths.
QString SpreadText(const Spread& spread) {
    auto number = [](double value) { return QString::number(value, 'f', 1); };
    return QStringLiteral("%1 (%2..%3)")
        .arg(number(spread.median), number(spread.min), number(spread.max));
}

// One line of the table: the figure for each side and, when there is a target, the ratio of
// the medians against it.
QString Row(const QString& name, const Spread& quillmor, const Spread& bare,
            std::optional<double> target) {
    QString row = QStringLiteral("%1%2%3")
                      .arg(name, -28)
                      .arg(SpreadText(quillmor), -22)
                      .arg(SpreadText(bare), -22);
    if (target) {
        const double ratio = quillmor.median / bare.median;
        row += QStringLiteral("%1  at most %2, %3")
                   .arg(QString::number(ratio, 'f', 2), 5)
                   .arg(*target)
                   .arg(ratio <= *target ? QStringLiteral("met") : QStringLiteral("missed"));
    } else {
        row += QStringLiteral("(the same binary on both sides)");
    }
    return row + QLatin1Char('\n');
}

int RunParent(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Quillmor's start-up time and peak memory against a bare window of the same size.\n"
        "The display is the one that QT_QPA_PLATFORM selects (xcb under xvfb-run, or "
        "offscreen)."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Runs of each window (default 20)."),
                                        QStringLiteral("count"), QStringLiteral("20"));
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        QStringLiteral("Exit with status 1 when a ratio is above its target."));
    parser.addOption(runsOption);
    parser.addOption(checkOption);
    parser.process(application);
    bool valid = false;
    const int runs = parser.value(runsOption).toInt(&valid);
    if (!valid || runs < 1) {
        QTextStream(stderr) << "--runs needs a whole number of at least 1\n";
        return 2;
    }

    // A first run that is not counted warms the disk cache and the font cache for both
    // windows, and tells the bare window the main window's size.
    const std::optional<Child> warmUp = StartChild(QStringLiteral("quillmor"), {});
    if (!warmUp) return 1;
    // Every child gives the same warnings; they are shown once.
    QTextStream(stderr) << warmUp->warnings;
    const QString size = warmUp->report.at(QStringLiteral("size"));
    QTextStream out(stdout);
    out << "Quillmor against a bare window of " << size << ", platform "
        << warmUp->report.at(QStringLiteral("platform")) << ", " << runs << " runs each\n"
        << "At its first frame: " << warmUp->report.at(QStringLiteral("look")) << "\n\n";
    out.flush();

    std::vector<Sample> quillmor;
    std::vector<Sample> bare;
    for (int run = 0; run < runs; ++run) {
        // Each pair runs back to back, in turns quillmor first and bare first, so that a
        // change in the machine's load or a cache warmed by the previous child falls on
        // both sides alike.
        std::optional<Child> program;
        std::optional<Child> floor;
        const QStringList bareArguments{QStringLiteral("--size"), size};
        if (run % 2 == 0) {
            program = StartChild(QStringLiteral("quillmor"), {});
            floor = StartChild(QStringLiteral("bare"), bareArguments);
        } else {
            floor = StartChild(QStringLiteral("bare"), bareArguments);
            program = StartChild(QStringLiteral("quillmor"), {});
        }
        if (!program || !floor) return 1;
        quillmor.push_back(program->sample);
        bare.push_back(floor->sample);
    }

    auto spread = [](const std::vector<Sample>& samples, double Sample::*figure) {
        std::vector<double> values;
        for (const Sample& sample : samples) values.push_back(sample.*figure);
        return Summarise(values);
    };
    const Spread timeQuillmor = spread(quillmor, &Sample::mainToFrame);
    const Spread timeBare = spread(bare, &Sample::mainToFrame);
    const Spread memoryQuillmor = spread(quillmor, &Sample::peakMemory);
    const Spread memoryBare = spread(bare, &Sample::peakMemory);
    const Spread loadQuillmor = spread(quillmor, &Sample::startToMain);
    const Spread loadBare = spread(bare, &Sample::startToMain);

    out << QStringLiteral("%1%2%3%4\n")
               .arg(QString(), -28)
               .arg(QStringLiteral("Quillmor"), -22)
               .arg(QStringLiteral("bare window"), -22)
               .arg(QStringLiteral("ratio  target"))
        << QStringLiteral("%1%2%3\n")
               .arg(QString(), -28)
               .arg(QStringLiteral("median (min..max)"), -22)
               .arg(QStringLiteral("median (min..max)"))
        << Row(QStringLiteral("main to first frame, ms"), timeQuillmor, timeBare, TimeTarget)
        << Row(QStringLiteral("peak resident memory, MiB"), memoryQuillmor, memoryBare,
               MemoryTarget)
        << Row(QStringLiteral("process start to main, ms"), loadQuillmor, loadBare, std::nullopt);
    out.flush();

    const bool met = timeQuillmor.median / timeBare.median <= TimeTarget &&
                     memoryQuillmor.median / memoryBare.median <= MemoryTarget;
    return parser.isSet(checkOption) && !met ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const Clock::time_point mainStarted = Clock::now();
    // The parent starts its children as "--child quillmor" and as
    // "--child bare --size WIDTHxHEIGHT".
    if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("--child")) {
        if (argc == 3 && QLatin1String(argv[2]) == QLatin1String("quillmor")) {
            return RunChild(argc, argv, mainStarted, std::nullopt);
        }
        if (argc == 5 && QLatin1String(argv[2]) == QLatin1String("bare") &&
            QLatin1String(argv[3]) == QLatin1String("--size")) {
            const QStringList size = QString::fromLatin1(argv[4]).split('x');
            if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0) {
                return RunChild(argc, argv, mainStarted, QSize(size[0].toInt(), size[1].toInt()));
            }
        }
        QTextStream(stderr) << "usage: " << argv[0]
                            << " --child quillmor | --child bare --size WIDTHxHEIGHT\n";
        return 2;
    }
    return RunParent(argc, argv);
}
