// Drawing from the command line: the answers to bad commands, and a picture
// file equal to what the window shows after the same clicks.
#include "casename.h"
#include "commandline.h"
#include "pngwriter.h"
#include "windows_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

using namespace parabola::ui;

namespace {

// What one in-process command gave back: its exit status and the whole text it wrote to each of
// the two streams.
struct Outcome {
    int status;
    std::string out, err;
};

// Calls the command-line code inside the test's own process, so an outcome can be checked without
// starting the program. Tests that need another environment, a standard input or a fresh hash seed
// start the real binary through QProcess instead.
Outcome run(QStringList arguments)
{
    // The list stands for a full argument vector, so the program's name has to come first and the
    // options after it.
    arguments.prepend(QStringLiteral("parabola"));
    std::ostringstream out, err;
    const int status = runCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

// A command that must be refused or fail. DIR inside an argument stands for the test's temporary
// folder, which has no path until the test runs. The message is looked for as a part of the error
// stream, so a case that begins with "parabola:" and ends with a newline pins the whole line,
// while a shorter one leaves the rest free.
struct RefusedCase {
    const char* name;
    QStringList arguments;
    int status;
    const char* message;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of its
// parameter type. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

// A command that cannot be run as given, or fails, says why in one Czech
// line and leaves no file behind.
TEST_P(Refused, OneLineAndNoFile)
{
    QTemporaryDir folder;
    QStringList arguments;
    // QString::replace changes the string in place and the parameter is const, so each argument is
    // copied before its placeholder is filled in.
    for (const QString& argument : GetParam().arguments)
        arguments.append(QString(argument).replace(QStringLiteral("DIR"), folder.path()));
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
    // Counting newlines also covers quoted values: for the argument "1\n2" an unescaped newline in
    // the message would make the count 2.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Status 2 goes with commands refused for what they say, status 1 with those that fail while
// drawing or saving. Some numbers sit at the edges of floating-point types: 1e-400 is not zero as
// text but lies below the smallest 64-bit double, about 4.9e-324, so it is refused like a zero.
// Both ends of -1.1e4932:1.1e4932 fit an 80-bit number, whose largest is about 1.19e4932, but
// their distance of 2.2e4932 does not.
const RefusedCase refusals[] = {
    {"unknown option", {"--foo", "-a", "1", "-o", "DIR/g.png"}, 2, "neznámá volba „--foo“"},
    {"missing value", {"-o", "DIR/g.png", "-a"}, 2, "chybí hodnota volby „-a“"},
    {"no output", {"-a", "1"}, 2, "chybí soubor obrázku"},
    {"unknown format", {"-a", "1", "-o", "DIR/g.bmp"}, 2, "jen jako .png nebo .svg"},
    {"roots and coefficients", {"--x1", "1", "-b", "2", "-o", "DIR/g.png"}, 2, "zadejte buď kořeny"},
    {"no equation", {"--krivka", "-o", "DIR/g.png"}, 2, "chybí rovnice"},
    {"stepper count not a number", {"-a", "1", "--posun-x", "dva", "-o", "DIR/g.png"}, 2, "celé číslo"},
    {"stray argument", {"-a", "1", "navic", "-o", "DIR/g.png"}, 2, "nečekaný argument „navic“"},
    {"folder missing", {"-a", "1", "-o", "DIR/chybi/g.png"}, 1, "složka neexistuje"},
    {"working: not a number", {"--postup", "-a", "1", "-b", "abc"}, 2, "-b: „abc“ není číslo"},
    {"working: zero a", {"--postup", "-a", "0"}, 2, "-a: „0“: parabola potřebuje a ≠ 0"},
    {"working: unknown format", {"--postup", "-a", "1", "--format", "pdf"}, 2, "--format: „pdf“: zápis je text"},
    {"working: no inequality sign", {"--postup", "-a", "1", "--nerovnice", "="}, 2, "není znak nerovnice"},
    {"working into a file", {"--postup", "-a", "1", "-o", "DIR/g.png"}, 2, "bez -o"},
    {"inequality without working", {"-a", "1", "--nerovnice", ">", "-o", "DIR/g.png"}, 2, "patří k --postup"},
    {"fault while drawing",
     {"-a", "1E18", "-c", "-1", "--krivka", "-o", "DIR/g.png"},
     1,
     "Neplatná operace s reálným číslem"},
    // Every point's redraw faults too: the first fault and the count of the rest.
    {"fault at every point",
     {"-a", "1E18", "-c", "-1", "--krivka", "--bod", "1", "--bod", "2", "-o", "DIR/g.png"},
     1,
     "parabola: Neplatná operace s reálným číslem. (a dalších chyb: 2)\n"},
    // A quoted text keeps the line one line and the terminal as it was.
    {"newline in a value", {"-a", "1", "--posun-x", "1\n2", "-o", "DIR/g.png"}, 2, "ne „1\\n2“"},
    {"control characters in a value",
     {"-a", "1", "--meritko-x", "\x1b[31m\r\u2028", "-o", "DIR/g.png"},
     2,
     "ne „\\x1b[31m\\r\\u2028“"},
    {"control characters in a file name",
     {"-a", "1", "-o", "DIR/chybí\t\x7f\u0085/g.png"},
     1,
     "chybí\\t\\x7f\\x85/g.png“: složka neexistuje"},
    // What the window would settle to a default is refused: the option and
    // the text, nothing else.
    {"unreadable coefficient", {"-a", "1", "-b", "abc", "-o", "DIR/g.png"}, 2, "parabola: -b: „abc“ není číslo\n"},
    {"empty coefficient", {"-a", "1", "-c=", "-o", "DIR/g.png"}, 2, "parabola: -c: „“ není číslo\n"},
    {"two decimal marks", {"-a", "1,5.2", "-o", "DIR/g.png"}, 2, "parabola: -a: „1,5.2“ není číslo\n"},
    {"unreadable root", {"--x1", "1", "--x2", "dva", "-o", "DIR/g.png"}, 2, "parabola: --x2: „dva“ není číslo\n"},
    {"zero a", {"-a", "0", "-b", "1", "-o", "DIR/g.png"}, 2, "parabola: -a: „0“: parabola potřebuje a ≠ 0\n"},
    {"zero a written otherwise", {"-a", "-0,0", "-o", "DIR/g.png"}, 2, "-a: „-0,0“: parabola potřebuje a ≠ 0"},
    {"a too small for 64 bits", {"-a", "1e-400", "-o", "DIR/g.png"}, 2, "parabola potřebuje a ≠ 0"},
    {"zero a of the roots", {"--x1", "1", "-a", "0", "-o", "DIR/g.png"}, 2, "-a: „0“: parabola potřebuje a ≠ 0"},
    {"beyond 80 bits", {"-a", "1e4000", "-o", "DIR/g.png"}, 2, "parabola: -a: „1e4000“ je mimo rozsah čísel\n"},
    {"beyond 64 bits", {"-a", "1", "-c", "-1E400", "-o", "DIR/g.png"}, 2, "-c: „-1E400“ je mimo rozsah čísel"},
    {"unreadable point", {"-a", "1", "--bod", "1", "--bod", "x", "-o", "DIR/g.png"}, 2, "--bod: „x“ není číslo"},
    {"empty range", {"-a", "1", "--rozsah-x", "2:2", "-o", "DIR/g.png"}, 2, "--rozsah-x: „2:2“ je prázdný rozsah"},
    {"reversed range", {"-a", "1", "--rozsah-y", "3:-3", "-o", "DIR/g.png"}, 2, "--rozsah-y: „3:-3“ je prázdný rozsah"},
    {"range without a colon", {"-a", "1", "--rozsah-x", "5", "-o", "DIR/g.png"}, 2, "„5“ není rozsah OD:DO"},
    {"unreadable bound", {"-a", "1", "--rozsah-x", "-1:x", "-o", "DIR/g.png"}, 2, "--rozsah-x: „x“ není číslo"},
    {"range too narrow to scale",
     {"-a", "1", "--rozsah-x", "1e-4940:2e-4940", "-o", "DIR/g.png"},
     2,
     "--rozsah-x: rozsah „1e-4940:2e-4940“ nelze zobrazit"},
    {"range too wide to scale",
     {"-a", "1", "--rozsah-y", "-1.1e4932:1.1e4932", "-o", "DIR/g.png"},
     2,
     "nelze zobrazit"},
    {"pixel ratio out of range", {"-a", "1", "--meritko", "5", "-o", "DIR/g.png"}, 2, "--meritko: „5“ není celé číslo od 1 do 4"},
    {"worksheet of 41", {"--pracovni-list", "41", "-o", "DIR/l.pdf"}, 2, "--pracovni-list: počet úloh musí být 2 až 40, ne 41"},
    {"worksheet count not a number", {"--pracovni-list", "pět", "-o", "DIR/l.pdf"}, 2, "„pět“ není celé číslo"},
    {"worksheet not a pdf", {"--pracovni-list", "5", "-o", "DIR/l.png"}, 2, "jen jako .pdf"},
    {"worksheet with a picture's option", {"--pracovni-list", "5", "-a", "1", "-o", "DIR/l.pdf"}, 2, "volba -a nepatří"},
    {"seed without a worksheet", {"--seed", "5", "-a", "1", "-o", "DIR/g.png"}, 2, "--seed patří k --pracovni-list"},
    {"negative seed", {"--pracovni-list", "5", "--seed", "-1", "-o", "DIR/l.pdf"}, 2, "--seed: „-1“ není celé číslo"},
    {"worksheet into a missing folder",
     {"--pracovni-list", "5", "-o", "DIR/chybí/l.pdf"},
     1,
     "Pracovní list nelze uložit do souboru"},
    {"curve and no curve", {"-a", "1", "--krivka", "--bez-krivky", "-o", "DIR/g.png"}, 2, "buď --krivka, nebo --bez-krivky"},
};

// Without the last argument GoogleTest would number the cases by their index. Test names must be
// unique within a suite, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Commands, Refused, ::testing::ValuesIn(refusals), parabola::testsupport::CaseName());

// Two click counts for one stepper that must give the same picture: one at an end of int, and a
// moderate one that is already too large for the stepper's range.
struct FarClicksCase {
    const char* name;
    // The option's name without its two dashes; the test puts them in front.
    const char* option;
    const char* count;
    // A count already past the end of the range, from anywhere in it.
    const char* pastTheEnd;
};

class FarClicks : public ::testing::TestWithParam<FarClicksCase> {};

void PrintTo(const FarClicksCase& far, std::ostream* out) { *out << far.name; }

// Clicks beyond a stepper's range end at the range's end, up to either end of int.
TEST_P(FarClicks, EndAtTheRangesEnd)
{
    QTemporaryDir folder;
    // Draws the same curve with the given clicks added and returns the picture read back from its
    // file. The status is checked with EXPECT because ASSERT returns without a value, which a
    // lambda returning an image cannot do.
    const auto picture = [&folder](const QString& name, const QStringList& clicks) {
        const QString file = folder.filePath(name + QStringLiteral(".png"));
        const Outcome outcome = run(QStringList{"-a", "1", "--krivka", "-o", file} + clicks);
        EXPECT_EQ(outcome.status, 0) << name.toStdString() << ": " << outcome.err;
        return QImage(file);
    };
    const QString option = QStringLiteral("--") + GetParam().option;
    const QImage far = picture(QStringLiteral("far"), {option, GetParam().count});
    const QImage end = picture(QStringLiteral("end"), {option, GetParam().pastTheEnd});
    // Two null images compare equal, so without this check two pictures that were never written
    // would pass the comparison below.
    EXPECT_FALSE(end.isNull());
    EXPECT_TRUE(far == end) << GetParam().count << " clicks drew another picture than " << GetParam().pastTheEnd;
    // An option that was read but had no effect would also make the two pictures equal; comparing
    // with a picture drawn without clicks rules that out.
    EXPECT_TRUE(end != picture(QStringLiteral("unclicked"), {})) << "the clicks changed nothing";
}

// Each of the four steppers appears once, and each end of int twice. The most negative int is
// worth its own rows because it has no positive counterpart in int: negating it overflows.
const FarClicksCase farClicks[] = {
    {"scale down by the most negative int", "meritko-y", "-2147483648", "-200"},
    {"scale up by the largest int", "meritko-x", "2147483647", "200"},
    {"shift down by the most negative int", "posun-x", "-2147483648", "-300"},
    {"shift up by the largest int", "posun-y", "2147483647", "300"},
};

INSTANTIATE_TEST_SUITE_P(Counts, FarClicks, ::testing::ValuesIn(farClicks), parabola::testsupport::CaseName());

// The program's arguments are bytes. A file name that is not UTF-8 cannot be
// held as text without becoming another name: refused, and nothing written.
// A UTF-8 name is written under exactly its bytes.
TEST(CommandLine, FileNameBytesThatAreNotUtf8AreRefused)
{
    QTemporaryDir folder;
    // The bytes 0xff and 0xfe occur nowhere in UTF-8, so this name cannot be decoded.
    const QByteArray notUtf8 = QFile::encodeName(folder.path()) + "/\xff\xfe.png";
    // The bytes c5 99 are the letter ř in UTF-8. A hex escape runs on as long as hex digits
    // follow; here the letter i ends it, but a letter from a to f would be taken into the number.
    const QByteArray czech = QFile::encodeName(folder.path()) + "/k\xc5\x99ivka.png";
    // Uses the overload that takes raw bytes, since a QStringList could not carry the broken name.
    // The array has no closing null pointer, so the count of 5 must follow any change to its
    // elements.
    const auto runBytes = [](const QByteArray& output) {
        const char* const argv[] = {"parabola", "-a", "1", "-o", output.constData()};
        std::ostringstream out, err;
        const int status = runCommandLine(5, argv, out, err);
        return Outcome{status, out.str(), err.str()};
    };

    const Outcome refused = runBytes(notUtf8);
    EXPECT_EQ(refused.status, exitUsage);
    // The bytes that cannot be shown as text appear in the message as the escapes \xff and \xfe,
    // so the line itself remains valid UTF-8.
    EXPECT_EQ(refused.err, "parabola: argument „" + folder.path().toStdString()
                               + "/\\xff\\xfe.png“ není platný text v kódování UTF-8 (nápověda: parabola --help)\n");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    const Outcome written = runBytes(czech);
    EXPECT_EQ(written.status, 0) << written.err;
    // Comparing the full list of files shows two things at once: the name was kept exactly, and no
    // temporary file was left beside the picture.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("křivka.png")});
}

// A target that is no regular file (here a link to the null device) is a
// bad command: one line, exit 2, and the link left as it was.
TEST(CommandLine, TargetThatIsNoRegularFileIsRefused)
{
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("g.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    const Outcome outcome = run({"-a", "1", "-o", link});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("není to obyčejný soubor"), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    // Writing a new file and renaming it over the target would replace the link itself, which a
    // look at the null device would not show. So the link is checked, and that it still points
    // where it did.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QStringLiteral("/dev/null"));
    // The link leads to a device, which QDir leaves out of its listing unless QDir::System is
    // given. Without that flag the list would be empty although the link is there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("g.png")});
}

TEST(CommandLine, HelpListsEveryOptionInCzechAndVersionTheNumber)
{
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    // Each text is searched for on its own, so their order and the descriptions beside them are
    // free to change. The spelling of an option and of its value's placeholder is not.
    for (const char* text : {"Použití: parabola [volby]",
                             "Volby:",
                             "-a <a>",
                             "-b <b>",
                             "-c <c>",
                             "--x1 <x1>",
                             "--x2 <x2>",
                             "--krivka",
                             "--bez-krivky",
                             "--rozsah-x <OD:DO>",
                             "--rozsah-y <OD:DO>",
                             "--meritko <N>",
                             "--davka <soubor>",
                             "--pruseciky",
                             "--hodnoty-pruseciku",
                             "--vrchol",
                             "--hodnoty-vrcholu",
                             "--bez-bodu",
                             "--hodnoty-bodu",
                             "--diskriminant",
                             "--bod <x>",
                             "--meritko-x <N>",
                             "--meritko-y <N>",
                             "--posun-x <N>",
                             "--posun-y <N>",
                             "-o, --vystup <soubor>",
                             "-h, --help",
                             "-v, --version"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    // An English heading in the help would mean that a part of it had stayed untranslated.
    EXPECT_EQ(help.out.find("Usage"), std::string::npos);

    const Outcome version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Parabola ") + PARABOLA_VERSION + "\n");
}

// The picture a command writes, as 32-bit pixels; a null image when the
// command did not succeed.
QImage pictureOf(const QTemporaryDir& folder, const QString& name, const QStringList& arguments)
{
    // The caller gives the name because several pictures may share one folder, and the options
    // without -o, which is added at the end.
    const QString file = folder.filePath(name);
    const Outcome outcome = run(QStringList(arguments) << QStringLiteral("-o") << file);
    EXPECT_EQ(outcome.status, 0) << name.toStdString() << ": " << outcome.err;
    // QImage's comparison also takes the pixel format into account, and the PNG reader chooses the
    // format by the file. One common format makes the comparisons depend on the pixels alone. A
    // null image stays null through the conversion.
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Two commands, both without -o, that must draw the same pixels although they are written
// differently.
struct SamePictureCase {
    const char* name;
    QStringList arguments, sameAs;
};

class SamePicture : public ::testing::TestWithParam<SamePictureCase> {};

void PrintTo(const SamePictureCase& same, std::ostream* out) { *out << same.name; }

// Options that say the same thing in other words draw the same pixels.
TEST_P(SamePicture, AsTheOtherCommand)
{
    QTemporaryDir folder;
    const QImage drawn = pictureOf(folder, QStringLiteral("drawn.png"), GetParam().arguments);
    // Checked first because two null images are equal, so two failed commands would otherwise
    // count as the same picture.
    EXPECT_FALSE(drawn.isNull());
    EXPECT_TRUE(drawn == pictureOf(folder, QStringLiteral("same.png"), GetParam().sameAs));
}

// The scale rows rest on simple numbers. Ten clicks down turn the automatic range of 11 into 5.5,
// a factor of 0.5; ten clicks up turn a given range of 5.5 into 8.25, a factor of 1.5. The second
// shows that the clicks start from the range given, not from the automatic one.
const SamePictureCase samePictures[] = {
    {"the curve without asking", {"-a", "1", "-c", "-4"}, {"-a", "1", "-c", "-4", "--krivka"}},
    // y = x^2 has the fixed range of 11 each way.
    {"the automatic range given as a range",
     {"-a", "1", "--rozsah-x", "-11:11", "--rozsah-y=-11:11"},
     {"-a", "1"}},
    {"half the range is the scale of one half", {"-a", "1", "--rozsah-x=-5.5:5.5"}, {"-a", "1", "--meritko-x", "-10"}},
    {"the steppers act on the range given",
     {"-a", "1", "--rozsah-y=-5,5:5,5", "--meritko-y", "10"},
     {"-a", "1", "--rozsah-y=-8.25:8.25"}},
    {"decimal point and decimal comma",
     {"-a", "0.5", "-b", "-1,25", "--bod", "1.5", "--rozsah-x=-2.5:4,5"},
     {"-a", "0,5", "-b", "-1.25", "--bod", "1,5", "--rozsah-x=-2,5:4.5"}},
};

INSTANTIATE_TEST_SUITE_P(Commands, SamePicture, ::testing::ValuesIn(samePictures), parabola::testsupport::CaseName());

TEST(CommandLine, NoCurveOnlyWhenAskedNot)
{
    QTemporaryDir folder;
    const QImage curve = pictureOf(folder, QStringLiteral("curve.png"), {"-a", "1", "-c", "-4"});
    const QImage none = pictureOf(folder, QStringLiteral("none.png"), {"-a", "1", "-c", "-4", "--bez-krivky"});
    // Counts the pixels of exactly pure blue; a shade blended with the background does not match
    // and is not counted.
    const auto bluePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(0, 0, 255);
        }
        return count;
    };
    EXPECT_GT(bluePixels(curve), 500);
    // Zero is a fair demand only as long as no other part of this picture uses pure blue. If axes
    // or labels were ever drawn in that colour, this count would have to change.
    EXPECT_EQ(bluePixels(none), 0);
}

// --meritko draws the PNG at that many device pixels per pixel, for the
// window's size on paper; the SVG keeps its geometry.
TEST(CommandLine, PixelRatioDrawsSharperNotLarger)
{
    QTemporaryDir folder;
    const QStringList equation{"-a", "1", "-b=-5", "-c", "6", "--pruseciky", "--hodnoty-pruseciku"};
    const QImage plain = pictureOf(folder, QStringLiteral("1.png"), equation);
    const QImage sharp = pictureOf(folder, QStringLiteral("2.png"), QStringList(equation) << "--meritko" << "2");
    ASSERT_EQ(sharp.size(), plain.size() * 2);
    // The resolution is held in whole dots per metre, so it comes back slightly off: 192 dots per
    // inch are 7559.06 per metre, stored as 7559, and 7559 × 0.0254 is 191.9986. Rounding brings
    // back 192, twice the usual 96, so the doubled picture keeps its size on paper.
    EXPECT_EQ(std::lround(sharp.dotsPerMeterX() * 0.0254), 192);
    // Drawn at the ratio, not enlarged: an enlarged copy is made of
    // uniform 2 x 2 blocks.
    int mixedBlocks = 0;
    // The steps of two start at the corner, where the blocks of an enlarged copy would start as
    // well. Starting one pixel later would straddle those blocks and find mixed ones in a mere
    // copy too.
    for (int y = 0; y + 1 < sharp.height(); y += 2) {
        for (int x = 0; x + 1 < sharp.width(); x += 2) {
            const QRgb corner = sharp.pixel(x, y);
            // A block counts once, however many of its three other pixels differ from the corner.
            // A plain enlargement would give 0.
            mixedBlocks += sharp.pixel(x + 1, y) != corner || sharp.pixel(x, y + 1) != corner
                           || sharp.pixel(x + 1, y + 1) != corner;
        }
    }
    EXPECT_GT(mixedBlocks, 1000);

    // Writes the same equation as SVG with extra options and returns the file's bytes. The two
    // files differ in name, so equal bytes also mean that the name is not written into them.
    const auto svg = [&](const char* name, const QStringList& more) {
        const QString file = folder.filePath(QString::fromLatin1(name));
        EXPECT_EQ(run(QStringList(equation) << more << "-o" << file).status, 0);
        QFile written(file);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return written.readAll();
    };
    EXPECT_EQ(svg("1.svg", {}), svg("2.svg", {"--meritko", "2"}));
}

// The same seed writes the same sheet in every process; only the moment of
// writing differs. Each run is a process of its own with its own random hash
// seed, as a user's runs are: an order that follows a hash changes between
// processes and never within one.
TEST(CommandLine, WorksheetOfASeedIsTheSameSheetInEveryProcess)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A seed fixed by the surrounding environment would give every process the same hash order,
    // and the runs would agree even if the sheet depended on that order.
    environment.remove(QStringLiteral("QT_HASH_SEED"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    int runs = 0;
    // Writes one sheet in a new process, to a new file numbered by the run counter, and returns
    // its bytes without the creation date.
    const auto sheet = [&](const char* seed) {
        const QString file = folder.filePath(QStringLiteral("%1.pdf").arg(++runs));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PARABOLA_BINARY), {"--pracovni-list", "12", "--seed", seed, "-o", file});
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile written(file);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        // The date is the one line that may differ.
        QByteArray bytes = written.readAll();
        const qsizetype date = bytes.indexOf("/CreationDate (");
        EXPECT_GE(date, 0);
        // The cut runs from the slash of the key up to and including the closing bracket. The
        // length is that bracket's position plus one, minus the start.
        return bytes.remove(date, bytes.indexOf(')', date) + 1 - date);
    };
    // The reference for the seven runs that follow. With two equally likely orders each of them
    // matches by chance one time in two, and (1/2)^7 is 1/128. The check of the PDF header keeps
    // empty files from passing as equal sheets.
    const QByteArray first = sheet("42");
    EXPECT_TRUE(first.startsWith("%PDF"));
    // Two font subsets in a random order agree in eight runs once in 128.
    for (int run = 1; run < 8; ++run)
        EXPECT_EQ(sheet("42"), first) << "run " << run + 1;
    // If the seed were ignored, the runs above would agree as well; another seed must therefore
    // give another sheet.
    EXPECT_NE(sheet("43"), first);
}

// The PNG writer keeps every pixel, with or without alpha, and the
// resolution that tells a printer the picture's size.
TEST(PngFile, HoldsThePixelsAndTheResolution)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        // The odd, unequal sides keep the channels in range without wrapping: red reaches 36 × 7 =
        // 252, green 10 × 23 = 230, alpha 36 × 6 = 216. The product x * y reaches 360 and needs
        // the remainder. Red tells the columns apart and green the rows, so shifted or swapped
        // pixels show. At x = 0 alpha is 0 while green is not, so colours under full transparency
        // must survive too.
        QImage picture(37, 11, format);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x * 7, y * 23, (x * y) % 256, format == QImage::Format_ARGB32 ? x * 6 : 255));
        }
        // PNG stores the resolution as whole pixels per metre, so this value must come back
        // exactly, with no rounding allowed for.
        picture.setDotsPerMeterX(7559);
        picture.setDotsPerMeterY(7559);
        QImage read;
        ASSERT_TRUE(read.loadFromData(encodePng(picture), "PNG"));
        EXPECT_EQ(read.convertToFormat(format), picture) << "format " << format;
        EXPECT_EQ(read.dotsPerMeterX(), 7559);
        // An opaque picture must not gain an alpha channel on its way through the file, nor a
        // transparent one lose it.
        EXPECT_EQ(read.hasAlphaChannel(), picture.hasAlphaChannel());
    }
    EXPECT_TRUE(encodePng(QImage()).isEmpty());
}

// A batch draws every good line, reports a bad one by its number with the
// same one line a single command gives, goes on, and ends with 1.
TEST(CommandLine, BatchReportsABadLineAndDrawsTheRest)
{
    QTemporaryDir folder;
    const QString batch = folder.filePath(QStringLiteral("davka.txt"));
    QFile file(batch);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Line numbers in the messages count the comment and the blank line, so the first bad line is
    // number 4. The good lines also try single quotes, no quotes, leading spaces and a quoted
    // number with a comma; the last line leaves its quote open.
    file.write(QStringLiteral("# pracovní list 3\n"
                              "-a 1 -b=-5 -c 6 --pruseciky -o '%1/prvni.png'\n"
                              "\n"
                              "-a 1 -b abc -o %1/druhy.png\n"
                              "  --x1 3 --x2=-2 -a \"-0,5\" --bod 1 -o %1/treti.svg\n"
                              "-a 1 --davka jina.txt\n"
                              "-a 1 -o \"%1/ctvrty.png\n")
                   .arg(folder.path())
                   .toUtf8());
    // Closing flushes the buffered text; the batch is opened by its name below and might otherwise
    // be read incomplete.
    file.close();

    const Outcome outcome = run({"--davka", batch});
    EXPECT_EQ(outcome.status, exitFailure);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "parabola: řádek 4: -b: „abc“ není číslo\n"
                           "parabola: řádek 6: volba --davka nepatří do dávky (nápověda: parabola --help)\n"
                           "parabola: řádek 7: neukončené uvozovky (nápověda: parabola --help)\n");
    // The listing is sorted by name, and it is taken before alone.png is written into the same
    // folder further down. The batch file itself is part of it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"davka.txt", "prvni.png", "treti.svg"}));
    EXPECT_TRUE(QImage(folder.filePath(QStringLiteral("prvni.png"))).convertToFormat(QImage::Format_RGB32)
                == pictureOf(folder, QStringLiteral("alone.png"), {"-a", "1", "-b=-5", "-c", "6", "--pruseciky"}));

    const Outcome missing = run({"--davka", folder.filePath(QStringLiteral("chybi.txt"))});
    // A batch that cannot be read counts as a bad command, unlike a batch that was read and had
    // bad lines, which ends with exitFailure.
    EXPECT_EQ(missing.status, exitUsage);
    EXPECT_NE(missing.err.find("nelze přečíst"), std::string::npos) << missing.err;
    // A batch takes its equations from its lines, so a coefficient beside --davka is refused even
    // though the batch file exists.
    EXPECT_EQ(run({"--davka", batch, "-a", "1"}).status, exitUsage);
}

// "-" reads the batch from the standard input of the program itself.
TEST(CommandLine, BatchFromTheStandardInput)
{
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral(PARABOLA_BINARY), {QStringLiteral("--davka"), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForStarted());
    process.write(QStringLiteral("-a 1 -o %1/a.svg\n-a 2 -o %1/b.png\n").arg(folder.path()).toUtf8());
    // Ends the program's input once the written lines have gone out. Without it the pipe would
    // stay open and a reader waiting for the end of the input would never get there.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"a.svg", "b.png"}));
}

// Without arguments and without a display the program says so at once, with
// a command that starts this very program under a virtual display.
TEST(Startup, WithoutADisplayNamesTheProgramToRunUnderAVirtualOne)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go as well: a value such as offscreen would let Qt start without a
    // display, and the message would not be reached.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PARABOLA_BINARY), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    // Trimming removes the final newline, so the command must be the last thing printed. The path
    // is joined to the literal at compile time and is the one the process was started with.
    EXPECT_TRUE(process.readAllStandardError().trimmed().endsWith("xvfb-run -a " PARABOLA_BINARY));
}

// The program itself, started without any display, writes the pixels that
// the window shows after the same computation and clicks.
class CommandLinePicture : public WindowsTest {
protected:
    // Runs the real binary with the given options and returns its picture in the format the
    // window's picture is converted to.
    QImage drawn(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // The decimal comma, as the window here writes its numbers.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
        process.setProcessEnvironment(environment);
        // The same file serves each call. The image is loaded before the function returns, so a
        // later call can overwrite the file without touching an earlier result.
        const QString file = folder.filePath(QStringLiteral("graf.png"));
        process.start(QStringLiteral(PARABOLA_BINARY), QStringList(arguments) << QStringLiteral("-o") << file);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir folder;
};

TEST_F(CommandLinePicture, SamePixelsAsTheWindow)
{
    const QImage typical = drawn({"-a", "1", "-b=-5", "-c", "6", "--krivka", "--pruseciky", "--hodnoty-pruseciku",
                                  "--vrchol", "--diskriminant", "--bod", "1", "--bod", "4,5", "--hodnoty-bodu"});
    openGraph(Group::Coefficients, "1", "-5", "6");
    // The steps in the window mirror the options of the command above: one click for each box, one
    // entry for each --bod.
    for (CheckBox* box :
         {graf->curveBox, graf->intersectionsBox, graf->intersectionValuesBox, graf->vertexBox, graf->discriminantBox})
        click(box);
    for (const char* x : {"1", "4,5"}) {
        arm();
        typeThenEnter(x);
    }
    click(graf->pointValuesBox);
    EXPECT_EQ(typical, graf->picture().convertToFormat(QImage::Format_RGB32)) << "typical";

    // Each signed count becomes that many clicks below: -3 is three on the Down arrow, 2 and 1 are
    // clicks on the Up arrow. --bez-bodu corresponds to a single click on the box of the point
    // markers.
    const QImage zoomed = drawn({"--x1", "3", "--x2", "-2", "-a", "-0,5", "--krivka", "--bez-bodu", "--meritko-x", "-3",
                                 "--posun-y", "2", "--posun-x", "1"});
    clickBack();
    openGraph(Group::Roots, "3", "-2", "-0,5");
    click(graf->curveBox);
    click(graf->pointMarkersBox);
    for (int step = 0; step < 3; ++step)
        clickArrow(graf->xScaleStepper, Stepper::Arrow::Down);
    for (int step = 0; step < 2; ++step)
        clickArrow(graf->yShiftStepper, Stepper::Arrow::Up);
    clickArrow(graf->xShiftStepper, Stepper::Arrow::Up);
    EXPECT_EQ(zoomed, graf->picture().convertToFormat(QImage::Format_RGB32)) << "zoomed";
    // Checked once at the end, so it covers both graphs: neither may have raised an error message
    // in the window.
    EXPECT_EQ(errors.messages, QStringList());
}

}  // namespace

// --postup prints the working in the format asked for, and nothing else.
TEST(WorkingCommand, PrintsTheWorkingOfEitherGroup)
{
    const Outcome coefficients = run({"--postup", "-a", "2", "-b=-3", "-c=-1"});
    EXPECT_EQ(coefficients.status, 0);
    EXPECT_EQ(coefficients.err, "");
    // The signs in the expected text are the typographic minus, not the hyphen typed in the
    // arguments. For 2x² − 3x − 1 the discriminant is 9 + 8 = 17, which is no square, so the root
    // has to stay as √17 and not become a decimal number.
    for (const char* expected : {"D = b² − 4ac = (−3)² − 4 · 2 · (−1) = 9 + 8 = 17\n", "√D = √17\n",
                                 "= (3 ± √17)/4\n", "y = 2(x − (3 + √17)/4)(x − (3 − √17)/4)\n"})
        EXPECT_NE(coefficients.out.find(expected), std::string::npos) << expected << coefficients.out;

    const Outcome roots = run({"--postup", "--x1", "3", "--x2=-2", "-a", "1", "--nerovnice", ">="});
    EXPECT_EQ(roots.status, 0);
    EXPECT_NE(roots.out.find("a(x − x₁)(x − x₂) = (x − 3)(x − (−2)) = x² − (3 + (−2))x + 3 · (−2) = x² − x − 6\n"),
              std::string::npos)
        << roots.out;
    // x² − x − 6 is not negative outside its roots −2 and 3. Because the sign is >=, the roots
    // belong to the solution, which the angle brackets show; the infinite ends keep round ones.
    EXPECT_NE(roots.out.find("x ∈ (−∞; −2⟩ ∪ ⟨3; ∞)\n"), std::string::npos) << roots.out;

    const Outcome latex = run({"--postup", "-a", "2", "-b", "-3", "-c", "-1", "--format", "latex"});
    EXPECT_NE(latex.out.find("\\frac{3 \\pm \\sqrt{17}}{4}"), std::string::npos) << latex.out;
    const Outcome mathml = run({"--postup", "-a", "2", "-b", "-3", "-c", "-1", "--format", "mathml"});
    // rfind with position 0 can match only at the very start, so this also demands that nothing is
    // printed before the MathML element.
    EXPECT_EQ(mathml.out.rfind("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"", 0), 0U) << mathml.out;
}
