// The whole redraw of the graph window on the real Qt surface, beside the
// floor of any redraw: filling the image and painting it once into the
// window's backing image. Two pictures: the typical use (1, -5, 6 with the
// curve, every overlay and 40 labelled points with guides) and the extreme
// tick case (thousands of ticks a side after a shift at the narrowest scale).
//
// Beside them, the curve's polyline alone (a vertex per column in the
// 2-pixel pen, as the engine draws it) at device pixel ratios 1, 1.5 and 2,
// where each sloped segment takes a square pen: the cost of thick lines at
// the ratios of high-density screens beside the one at ratio 1.
//
// Run under callgrind with `--once=<floor|typical|extreme|curveR> [--repeat=N]`
// (curveR: the curve's polyline at ratio R, as curve2) and
// --toggle-collect='*paint*Picture*' to count the instructions of the
// pictures alone.
#include "qtsurface.h"
#include "scene.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using parabola::bench::Scene;
using parabola::ui::QtSurface;

constexpr int imageWidth = parabola::graph::windowPictureSize.width;
constexpr int imageHeight = parabola::graph::windowPictureSize.height;

// What the window does with the picture: paint it into its backing store.
struct Window {
    QImage backing{imageWidth, imageHeight, QImage::Format_RGB32};
    void paint(const QImage& picture)
    {
        QPainter painter(&backing);
        painter.drawImage(0, 0, picture);
    }
};

struct Frame {
    Scene<QtSurface> typical{parabola::bench::typicalEverything, imageWidth, imageHeight};
    Scene<QtSurface> extreme{parabola::bench::worstTicks, imageWidth, imageHeight};
    QImage plain{imageWidth, imageHeight, QImage::Format_RGB32};
    Window window;
};

[[gnu::noinline]] void paintFloorPicture(Frame& frame)
{
    frame.plain.fill(Qt::white);
    frame.window.paint(frame.plain);
}

[[gnu::noinline]] void paintTypicalPicture(Frame& frame)
{
    frame.typical.redraw();
    frame.window.paint(frame.typical.surface.image());
}

[[gnu::noinline]] void paintExtremePicture(Frame& frame)
{
    frame.extreme.redraw();
    frame.window.paint(frame.extreme.surface.image());
}

// A parabola's polyline through the picture, one vertex per column: shallow
// near the vertex, steeper than 2 pixels a column at the sides.
struct CurveLines {
    QtSurface surface;
    explicit CurveLines(double ratio) : surface(imageWidth, imageHeight, QtSurface::PixelRatio{ratio}) {}
};

[[gnu::noinline]] void paintCurvePicture(CurveLines& lines)
{
    QtSurface& surface = lines.surface;
    surface.setPenWidth(2);
    surface.setPenColor(parabola::graph::colors::blue);
    const auto row = [](int column) { return 620 - (column - 501) * (column - 501) / 400; };
    surface.moveTo(-1, row(-1));
    for (int column = 0; column <= imageWidth; ++column)
        surface.lineTo(column, row(column));
}

template <int ratioTenths>
void curve(benchmark::State& state)
{
    static CurveLines lines(ratioTenths / 10.0);
    for (auto _ : state) {
        paintCurvePicture(lines);
        benchmark::DoNotOptimize(lines.surface.image().constBits());
    }
}

template <void (*paint)(Frame&)>
void picture(benchmark::State& state)
{
    static Frame frame;
    for (auto _ : state) {
        paint(frame);
        benchmark::DoNotOptimize(frame.window.backing.constBits());
    }
}

void configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK_TEMPLATE(picture, paintFloorPicture)->Name("Floor")->Apply(configure);
BENCHMARK_TEMPLATE(picture, paintTypicalPicture)->Name("TypicalEverythingFortyPoints")->Apply(configure);
BENCHMARK_TEMPLATE(picture, paintExtremePicture)->Name("WorstTicks")->Apply(configure);
BENCHMARK_TEMPLATE(curve, 10)->Name("CurveLinesAtRatio1")->Apply(configure);
BENCHMARK_TEMPLATE(curve, 15)->Name("CurveLinesAtRatio1.5")->Apply(configure);
BENCHMARK_TEMPLATE(curve, 20)->Name("CurveLinesAtRatio2")->Apply(configure);

int runOnce(const char* which, int repeat)
{
    if (std::strncmp(which, "curve", 5) == 0) {
        CurveLines lines(std::atof(which + 5));
        lines.surface.image();  // the bitmap made before counting
        for (int index = 0; index < repeat; ++index)
            paintCurvePicture(lines);
        if (const char* path = std::getenv("PARABOLA_BENCH_PNG"))
            lines.surface.image().save(QString::fromUtf8(path));
        return 0;
    }
    Frame frame;
    void (*paint)(Frame&) = nullptr;
    const QImage* result = nullptr;
    if (std::strcmp(which, "floor") == 0) {
        paint = paintFloorPicture;
        result = &frame.plain;
    } else if (std::strcmp(which, "typical") == 0) {
        paint = paintTypicalPicture;
        result = &frame.typical.surface.image();
    } else if (std::strcmp(which, "extreme") == 0) {
        paint = paintExtremePicture;
        result = &frame.extreme.surface.image();
    } else {
        std::fprintf(stderr, "unknown picture %s\n", which);
        return 2;
    }
    // Each scene draws once outside the count (not through the counted
    // functions), so that fonts are loaded and the label caches filled, as
    // in a window that has drawn before.
    frame.typical.redraw();
    frame.extreme.redraw();
    for (int index = 0; index < repeat; ++index)
        paint(frame);
    if (const char* path = std::getenv("PARABOLA_BENCH_PNG"))
        result->save(QString::fromUtf8(path));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const char* once = nullptr;
    int repeat = 1;
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], "--once=", 7) == 0)
            once = argv[index] + 7;
        else if (std::strncmp(argv[index], "--repeat=", 9) == 0)
            repeat = std::atoi(argv[index] + 9);
    }
    if (once)
        return runOnce(once, repeat);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
