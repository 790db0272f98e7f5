// The Qt drawing surface against the floor of any redraw: filling the image
// and painting it once into the window's backing image. The pictures are
// synthetic but sized as the graph window's: a typical one (axes, a 2-pixel
// curve across the width running off the top, about two hundred ticks, 40
// user points with labels and guides, the intersection and vertex markers)
// and the extreme tick case (ten thousand ticks on each side of the x-axis,
// nearly all outside the image, with every tenth labelled).
//
// Run under callgrind with `--once=<floor|typical|extreme> [--repeat=N]` and
// --toggle-collect='*paint*Picture*' to count the instructions of the
// pictures alone.
#include "qtsurface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using parabola::graph::FontStyle;
using parabola::graph::PenStyle;
using parabola::ui::QtSurface;
namespace colors = parabola::graph::colors;

constexpr int imageWidth = 1002;
constexpr int imageHeight = 641;
constexpr int originX = 160;
constexpr int originY = 520;

// What the window does with the picture: paint it into its backing store.
struct Window {
    QImage backing{imageWidth, imageHeight, QImage::Format_RGB32};
    void paint(const QImage& picture)
    {
        QPainter painter(&backing);
        painter.drawImage(0, 0, picture);
    }
};

std::string decimal(int value)
{
    // Tick label texts of the shape the program writes ("-1,5").
    std::string text = std::to_string(value / 10);
    if (value % 10 != 0) {
        text += ',' + std::to_string(std::abs(value % 10));
    }
    if (value < 0 && value > -10) {
        text = "-" + text;
    }
    return text;
}

void paintAxesAndCurve(QtSurface& surface)
{
    surface.setBrushColor(colors::white);
    surface.fillRect(0, 0, imageWidth, imageHeight);
    surface.setPenColor(colors::black);
    surface.setPenWidth(1);
    surface.moveTo(0, originY);
    surface.lineTo(imageWidth, originY);
    surface.moveTo(originX, imageHeight);
    surface.lineTo(originX, 0);
    // y = (x - 2.5)^2 - 0.25 over -0.75 .. 5.85: steep at both ends, leaving
    // the image at the top.
    const auto row = [](int column) {
        const double x = -0.75 + column * 6.6 / imageWidth;
        return static_cast<int>(originY - ((x - 2.5) * (x - 2.5) - 0.25) * 68);
    };
    surface.moveTo(-1, row(-1));
    surface.setPenColor(colors::blue);
    surface.setPenWidth(2);
    for (int column = -1; column <= imageWidth; ++column) {
        surface.lineTo(column, row(column));
    }
    surface.setPenColor(colors::black);
    surface.setPenWidth(1);
}

// Ticks every `spacing` pixels along an axis, every tenth long and labelled.
void paintTicks(QtSurface& surface, int perSide, int spacing, int labelEvery)
{
    for (const int side : {1, -1}) {
        for (int i = 1; i <= perSide; ++i) {
            const int x = originX + side * i * spacing;
            const int half = i % 10 == 0 ? 13 : 6;
            surface.moveTo(x, originY + half);
            surface.lineTo(x, originY - half);
        }
        for (int i = 0; i <= perSide; i += labelEvery) {
            surface.textOut(originX + side * i * spacing + 2, originY + 6, decimal(side * i));
        }
    }
    for (const int side : {1, -1}) {
        for (int i = 1; i <= 60; ++i) {
            const int y = originY - side * i * 10;
            const int half = i % 10 == 0 ? 12 : 6;
            surface.moveTo(originX - half, y);
            surface.lineTo(originX + half, y);
        }
        for (int i = 5; i <= 60; i += 5) {
            surface.textOut(originX - 29, originY - side * i * 10 - 2, decimal(side * i));
        }
    }
}

void paintOverlays(QtSurface& surface)
{
    surface.setFontStyle(FontStyle::Bold);
    for (int point = 0; point < 40; ++point) {
        const int x = originX + 20 + point * 20;
        const int y = originY - (point * 37) % 480;
        surface.setBrushColor(colors::fuchsia);
        surface.ellipse(x - 5, y + 5, x + 5, y - 5);
        surface.setBrushColor(colors::white);
    }
    surface.setFontColor(colors::fuchsia);
    surface.setPenColor(colors::gray);
    surface.setPenStyle(PenStyle::Dashed);
    for (int point = 0; point < 40; ++point) {
        const int x = originX + 20 + point * 20;
        const int y = originY - (point * 37) % 480;
        surface.textOut(x + 2, originY + 4, decimal(point * 2));
        surface.textOut(originX - 29, y - 2, decimal(point * 37 % 480));
        surface.moveTo(x, y);
        surface.lineTo(originX, y);
        surface.moveTo(x, y);
        surface.lineTo(x, originY);
    }
    surface.setPenColor(colors::black);
    surface.setPenStyle(PenStyle::Solid);
    surface.setBrushColor(colors::red);
    for (const int x : {300, 360, originX}) {
        surface.ellipse(x - 6, originY + 6, x + 6, originY - 6);
    }
    surface.setBrushColor(colors::white);
    surface.setFontColor(colors::black);
    surface.setFontStyle(FontStyle::Regular);
}

struct Frame {
    QtSurface surface{imageWidth, imageHeight};
    QImage plain{imageWidth, imageHeight, QImage::Format_RGB32};
    Window window;
    Frame() { surface.setFontSize(12); }
};

struct TickPlan {
    int perSide;
    int spacing;  // pixels
};
constexpr TickPlan typicalTicks{60, 13};
constexpr TickPlan extremeTicks{10000, 9};

void drawPicture(Frame& frame, TickPlan ticks)
{
    paintAxesAndCurve(frame.surface);
    paintTicks(frame.surface, ticks.perSide, ticks.spacing, 10);
    paintOverlays(frame.surface);
}

[[gnu::noinline]] void paintFloorPicture(Frame& frame)
{
    frame.plain.fill(Qt::white);
    frame.window.paint(frame.plain);
}

[[gnu::noinline]] void paintTypicalPicture(Frame& frame)
{
    drawPicture(frame, typicalTicks);
    frame.window.paint(frame.surface.image());
}

[[gnu::noinline]] void paintExtremePicture(Frame& frame)
{
    drawPicture(frame, extremeTicks);
    frame.window.paint(frame.surface.image());
}

void BM_Floor(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        paintFloorPicture(frame);
        benchmark::DoNotOptimize(frame.window.backing.constBits());
    }
}
BENCHMARK(BM_Floor);

void BM_TypicalPicture(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        paintTypicalPicture(frame);
        benchmark::DoNotOptimize(frame.window.backing.constBits());
    }
}
BENCHMARK(BM_TypicalPicture);

void BM_ExtremeTickPicture(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state) {
        paintExtremePicture(frame);
        benchmark::DoNotOptimize(frame.window.backing.constBits());
    }
}
BENCHMARK(BM_ExtremeTickPicture);

// The first redraw on a new surface, with nothing cached yet.
void BM_TypicalPictureFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto frame = std::make_unique<Frame>();
        state.ResumeTiming();
        paintTypicalPicture(*frame);
        benchmark::DoNotOptimize(frame->window.backing.constBits());
        state.PauseTiming();
        frame.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypicalPictureFirstTime);

int runOnce(const char* picture, int repeat)
{
    Frame frame;
    void (*paint)(Frame&) = nullptr;
    if (std::strcmp(picture, "floor") == 0) {
        paint = paintFloorPicture;
    } else if (std::strcmp(picture, "typical") == 0) {
        paint = paintTypicalPicture;
    } else if (std::strcmp(picture, "extreme") == 0) {
        paint = paintExtremePicture;
    } else {
        std::fprintf(stderr, "unknown picture %s\n", picture);
        return 2;
    }
    // One picture outside the counted functions first: loading the fonts
    // and filling the caches happen once per process.
    drawPicture(frame, std::strcmp(picture, "extreme") == 0 ? extremeTicks : typicalTicks);
    for (int i = 0; i < repeat; ++i) {
        paint(frame);
    }
    if (const char* path = std::getenv("PARABOLA_BENCH_PNG")) {
        (std::strcmp(picture, "floor") == 0 ? frame.plain : frame.surface.image()).save(QString::fromUtf8(path));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const char* once = nullptr;
    int repeat = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--once=", 7) == 0) {
            once = argv[i] + 7;
        } else if (std::strncmp(argv[i], "--repeat=", 9) == 0) {
            repeat = std::atoi(argv[i] + 9);
        }
    }
    if (once != nullptr) {
        return runOnce(once, repeat);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
