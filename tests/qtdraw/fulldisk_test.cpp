// A picture written onto a file system with no room left: the writing fails
// with its reason, an existing file keeps its bytes, and no temporary file is
// left behind, whether the picture is small enough to sit whole in a write
// buffer or not.
//
// The file system is a small tmpfs filled to its last page, mounted afresh for
// each test in a mount namespace of this test program's own, so nothing of it
// is seen outside and it vanishes with the program. main() makes the
// namespace while the program has a single thread: run as root, a mount
// namespace; otherwise (or when that is refused) a user namespace with it, in
// which the program is root. Where neither can be made, every test here is
// skipped and says why. The program started by the command-line tests runs in
// the same namespace.
#include "casename.h"
#include "picturefile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

using namespace parabola::ui;

namespace {

// Why no full file system can be made here; empty when one can.
std::string unavailable;

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeText(const char* path, const std::string& text)
{
    const int file = ::open(path, O_WRONLY);
    if (file < 0)
        return false;
    const bool written = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(file);
    return written;
}

// Moves this process into a mount namespace of its own whose mounts are not
// propagated anywhere. Needs a single thread when a user namespace is made.
std::string enterOwnMountNamespace()
{
    if (geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return systemError("no mount namespace, nor a user namespace to make one in (unshare)");
        // Root inside, this user outside; a user without root may map no other groups.
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeText("/proc/self/setgroups", "deny")
            || !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return systemError("the user namespace's identities cannot be mapped");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("the mounts cannot be made private to this program");
    return {};
}

// Fills a file with whole pages until the file system has none left.
bool fillToTheLastPage(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (file < 0)
        return false;
    const std::string page(4096, 'f');
    ssize_t written = 0;
    do
        written = ::write(file, page.data(), page.size());
    while (written > 0);
    const bool full = written < 0 && errno == ENOSPC;
    ::close(file);
    return full;
}

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

struct Drawn {
    int status = -1;
    QString errors;
};

// The program itself draws the axes of y = x² - 1 into the target, without
// the curve: a picture under the 16 KiB of a file's write buffer in either
// format.
Drawn drawWithProgram(const QString& target)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QStringLiteral(PARABOLA_BINARY), {"-a", "1", "-b", "0", "-c", "-1", "--bez-krivky", QStringLiteral("-o"), target});
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// The bytes of that picture, written on an ordinary file system.
QByteArray pictureBytes(const QString& extension)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("graf.") + extension);
    const Drawn drawn = drawWithProgram(path);
    EXPECT_EQ(drawn.status, 0) << drawn.errors.toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Writer { WriteWhole, CommandLine };

struct FullDiskCase {
    const char* name;
    const char* extension;
    Writer writer;
};

void PrintTo(const FullDiskCase& example, std::ostream* out) { *out << example.name; }

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {
protected:
    void SetUp() override
    {
        if (!unavailable.empty())
            GTEST_SKIP() << "no file system of our own can be mounted here: " << unavailable;
        ASSERT_TRUE(mountPoint.isValid());
        if (::mount("parabola-full-disk", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=256k")
            != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
        mounted = true;
    }

    void TearDown() override
    {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH);
    }

    QString path(const QString& name) const { return mountPoint.filePath(name); }

    QStringList entries() const
    {
        return QDir(mountPoint.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir mountPoint;
    bool mounted = false;
};

// The existing picture, the filler that takes every page left, then a picture
// that finds no room: the write fails with the file's name and the reason,
// and the old picture and the filler are all there is.
TEST_P(FullDisk, WriteFailsAndLeavesTheOldFile)
{
    const FullDiskCase& example = GetParam();
    const QString target = path(QStringLiteral("graf.") + example.extension);
    // What the program writes, read before the file system is full.
    const QByteArray picture =
        example.writer == Writer::WriteWhole ? pictureBytes(QString::fromLatin1(example.extension)) : QByteArray();
    if (example.writer == Writer::WriteWhole) {
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_LT(picture.size(), 16 * 1024) << "small enough to sit whole in the file's buffer";
    }

    QByteArray old(13 * 1024, '\0');
    for (qsizetype index = 0; index < old.size(); ++index)
        old[index] = static_cast<char>(index * 7);
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    ASSERT_TRUE(fillToTheLastPage(path(QStringLiteral("filler")))) << "the file system is not full";
    const QStringList before = entries();

    QString message;
    if (example.writer == Writer::WriteWhole) {
        const std::optional<QString> failure = writeWhole(target, picture);
        ASSERT_TRUE(failure.has_value());
        message = *failure;
    } else {
        const Drawn drawn = drawWithProgram(target);
        EXPECT_EQ(drawn.status, 1);
        message = drawn.errors;
    }
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("zápis selhal"))) << message.toStdString();

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == old) << "the old picture is kept";
    EXPECT_EQ(entries(), before) << "no temporary file is left";
}

const FullDiskCase fullDiskCases[] = {
    {"PNG through writeWhole", "png", Writer::WriteWhole},
    {"SVG through writeWhole", "svg", Writer::WriteWhole},
    {"PNG from the command line", "png", Writer::CommandLine},
    {"SVG from the command line", "svg", Writer::CommandLine},
};

INSTANTIATE_TEST_SUITE_P(Pictures, FullDisk, ::testing::ValuesIn(fullDiskCases), parabola::testsupport::CaseName());

}  // namespace

int main(int argc, char** argv)
{
    // Before anything can start a thread: a user namespace takes a single one.
    unavailable = enterOwnMountNamespace();
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
