// Leaks one block inside a slot that Qt's signal dispatch runs, as every
// event of a window reaches the program. The sanitizer build checks that LeakSanitizer
// reports it with the project's suppressions in force: a suppression that
// matches any frame between the event loop and a handler would hide it.
#include "application.h"

#include <QTimer>

#include <cstdint>

namespace {

// Inverted, so that no word in memory points at the block and it counts as a
// definite leak, not a reachable one.
volatile std::uintptr_t hiddenAddress = 0;

[[gnu::noinline]] void leakOneBlock() { hiddenAddress = ~reinterpret_cast<std::uintptr_t>(new char[4242]); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    parabola::ui::Application application(argc, argv);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &application, [] { leakOneBlock(); });
    QObject::connect(&timer, &QTimer::timeout, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    timer.start(0);
    return application.exec();
}
