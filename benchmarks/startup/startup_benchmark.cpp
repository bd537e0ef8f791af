// How long Quillmor takes to its first painted frame, and how much memory it holds by then,
// against two floors on the same toolkit and at the same size: a window that shows one line
// of text in a label, in the toolkit's default font (the text window), which pays for the font
// system and a text layout as any window with text does, and a bare window, which draws
// nothing. One binary plays every part. Without --child it is the parent: it starts itself
// again in a fresh process for each run of each kind, the three kinds in turns, and prints
// the medians and their ratios, so that a noisy machine slows every kind alike. With
// --child quillmor it runs the program's own start-up, Shell::Run(); with --child text or
// --child bare it shows its floor window. Each child stops at its first frame and reports
// on stdout.

#include <algorithm>
#include <array>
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

// The most that Quillmor may take: its times against the text window's, its memory against
// the bare window's.
constexpr double TimeTarget = 1.25;
constexpr double MemoryTarget = 1.3;

// The text window's line: a caption of the main window, in the same script as its texts.
constexpr char FloorText[] = "Планетарное уничтожение";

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
    const QLabel* picture = window.findChild<QLabel*>(QStringLiteral("picture"));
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

// The three kinds of child, in the order in which the table lists them.
enum class Kind { Quillmor, Text, Bare };
constexpr std::array Kinds{Kind::Quillmor, Kind::Text, Kind::Bare};

// Each kind's argument after --child and its title in the table, in the order of Kind.
struct KindNames {
    const char* argument;
    const char* title;
};
constexpr std::array<KindNames, Kinds.size()> Names{
    {{"quillmor", "Quillmor"}, {"text", "text window"}, {"bare", "bare window"}}};

QString Argument(Kind kind) {
    return QString::fromLatin1(Names.at(static_cast<std::size_t>(kind)).argument);
}

QString Title(Kind kind) {
    return QString::fromLatin1(Names.at(static_cast<std::size_t>(kind)).title);
}

// Starts Quillmor or a floor window of `size`, and reports at the first frame.
int RunChild(int argc, char* argv[], Clock::time_point mainStarted, Kind kind, QSize size) {
    QApplication application(argc, argv);
    FirstFrame firstFrame(mainStarted);
    application.installEventFilter(&firstFrame);
    if (kind == Kind::Quillmor) {
        // The program's whole start: its shell, its main window shown, its event loop.
        quillmor::Shell::Run();
    } else {
        QWidget window;
        window.setFixedSize(size);
        if (kind == Kind::Text) {
            QLabel* line = new QLabel(QString::fromUtf8(FloorText), &window);
            line->adjustSize();
        }
        window.show();
        QApplication::exec();
    }
    if (firstFrame.report.isEmpty()) return 1;
    QTextStream(stdout) << firstFrame.report;
    return 0;
}

// One child's figures, in milliseconds and MiB.
struct Sample {
    double mainToFrame = 0;
    double startToFrame = 0;
    double peakMemory = 0;
};

struct Child {
    Sample sample;
    std::map<QString, QString> report;
    QByteArray warnings;  // what the child wrote on stderr
};

std::optional<Child> StartChild(Kind kind, const QString& size) {
    QStringList arguments{QStringLiteral("--child"), Argument(kind)};
    if (kind != Kind::Quillmor) arguments << QStringLiteral("--size") << size;
    QProcess process;
    const Clock::time_point spawned = Clock::now();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = process.waitForFinished(60000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    Child child;
    child.warnings = process.readAllStandardError();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QTextStream(stderr) << child.warnings << "The " << Title(kind)
                            << " child failed: " << process.errorString() << ", exit code "
                            << process.exitCode() << "\n";
        return std::nullopt;
    }
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.contains('=')) child.report[line.section('=', 0, 0)] = line.section('=', 1);
    }
    const double mainStarted = child.report["main"].toDouble();
    const double frame = child.report["frame"].toDouble();
    child.sample.mainToFrame = frame / 1e6;
    child.sample.startToFrame =
        (mainStarted + frame - static_cast<double>(Nanoseconds(spawned))) / 1e6;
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

constexpr int NameWidth = 34;
constexpr int SpreadWidth = 22;
constexpr int RatioWidth = 8;

// A figure's target: the most that Quillmor's median may be against one floor's.
struct Target {
    Kind floor;
    double ratio;
};

// One line of the table: each kind's figure, the ratios of Quillmor's median to the two
// floors' medians, and whether the target is met.
QString Row(const QString& name, const std::map<Kind, Spread>& spreads, const Target& target,
            bool& met) {
    QString row = name.leftJustified(NameWidth);
    for (Kind kind : Kinds) row += SpreadText(spreads.at(kind)).leftJustified(SpreadWidth);
    const double quillmor = spreads.at(Kind::Quillmor).median;
    for (Kind floor : {Kind::Text, Kind::Bare}) {
        row +=
            QString::number(quillmor / spreads.at(floor).median, 'f', 2).leftJustified(RatioWidth);
    }
    const bool rowMet = quillmor / spreads.at(target.floor).median <= target.ratio;
    met = met && rowMet;
    return row + QStringLiteral("at most %1 × %2, %3\n")
                     .arg(QString::number(target.ratio), Title(target.floor),
                          rowMet ? QStringLiteral("met") : QStringLiteral("missed"));
}

int RunParent(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Quillmor's start-up time and peak memory against a window with one line of text and a "
        "bare window of the same size.\n"
        "The display is the one that QT_QPA_PLATFORM selects (xcb under xvfb-run, or "
        "offscreen)."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Runs of each window (default 30)."),
                                        QStringLiteral("count"), QStringLiteral("30"));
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

    // A first run of each kind that is not counted warms the disk cache and the font cache,
    // and tells the floor windows the main window's size.
    const std::optional<Child> warmUp = StartChild(Kind::Quillmor, {});
    if (!warmUp) return 1;
    const QString size = warmUp->report.at(QStringLiteral("size"));
    const std::optional<Child> textWarmUp = StartChild(Kind::Text, size);
    if (!textWarmUp || !StartChild(Kind::Bare, size)) return 1;
    // Every child gives the same warnings; they are shown once.
    QTextStream(stderr) << warmUp->warnings;
    QTextStream out(stdout);
    out << "Quillmor against a text window and a bare window of " << size << ", platform "
        << warmUp->report.at(QStringLiteral("platform")) << ", " << runs << " runs each\n"
        << "At its first frame: " << warmUp->report.at(QStringLiteral("look")) << "\n"
        << "The text window at its first frame: " << textWarmUp->report.at(QStringLiteral("look"))
        << "\n\n";
    out.flush();

    std::map<Kind, std::vector<Sample>> samples;
    for (int run = 0; run < runs; ++run) {
        // Each run starts the three kinds back to back, and each run begins one kind later
        // than the run before, so that a change in the machine's load or a cache warmed by
        // the previous child falls on every kind alike.
        for (std::size_t turn = 0; turn < Kinds.size(); ++turn) {
            const Kind kind = Kinds[(static_cast<std::size_t>(run) + turn) % Kinds.size()];
            const std::optional<Child> child = StartChild(kind, size);
            if (!child) return 1;
            samples[kind].push_back(child->sample);
        }
    }

    auto spreads = [&samples](double Sample::*figure) {
        std::map<Kind, Spread> result;
        for (Kind kind : Kinds) {
            std::vector<double> values;
            for (const Sample& sample : samples[kind]) values.push_back(sample.*figure);
            result.emplace(kind, Summarise(values));
        }
        return result;
    };

    QString header = QString().leftJustified(NameWidth);
    QString subheader = QString().leftJustified(NameWidth);
    for (Kind kind : Kinds) {
        header += Title(kind).leftJustified(SpreadWidth);
        subheader += QStringLiteral("median (min..max)").leftJustified(SpreadWidth);
    }
    header += QStringLiteral("Quillmor ÷ median of");
    subheader += QStringLiteral("text").leftJustified(RatioWidth) +
                 QStringLiteral("bare").leftJustified(RatioWidth) + QStringLiteral("target");
    bool met = true;
    out << header << '\n'
        << subheader << '\n'
        << Row(QStringLiteral("main to first frame, ms"), spreads(&Sample::mainToFrame),
               {Kind::Text, TimeTarget}, met)
        << Row(QStringLiteral("process start to first frame, ms"), spreads(&Sample::startToFrame),
               {Kind::Text, TimeTarget}, met)
        << Row(QStringLiteral("peak resident memory, MiB"), spreads(&Sample::peakMemory),
               {Kind::Bare, MemoryTarget}, met);
    out.flush();
    return parser.isSet(checkOption) && !met ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const Clock::time_point mainStarted = Clock::now();
    // The parent starts its children as "--child quillmor" and as
    // "--child text|bare --size WIDTHxHEIGHT".
    if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("--child")) {
        if (argc == 3 && QLatin1String(argv[2]) == QLatin1String("quillmor")) {
            return RunChild(argc, argv, mainStarted, Kind::Quillmor, {});
        }
        for (Kind floor : {Kind::Text, Kind::Bare}) {
            if (argc == 5 && QString::fromLatin1(argv[2]) == Argument(floor) &&
                QLatin1String(argv[3]) == QLatin1String("--size")) {
                const QStringList size = QString::fromLatin1(argv[4]).split('x');
                if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0) {
                    return RunChild(argc, argv, mainStarted, floor,
                                    QSize(size[0].toInt(), size[1].toInt()));
                }
            }
        }
        QTextStream(stderr) << "usage: " << argv[0]
                            << " --child quillmor | --child text|bare --size WIDTHxHEIGHT\n";
        return 2;
    }
    return RunParent(argc, argv);
}
