#include "commandline.h"

#include "graphpicture.h"
#include "picturefile.h"
#include "pngwriter.h"
#include "workingcommand.h"
#include "worksheetpdf.h"
#include "qtsurface.h"

#include "equation.h"
#include "numberreading.h"
#include "session.h"

#include "programinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace parabola::ui {

namespace {

constexpr int pictureWidth = graph::windowPictureSize.width;
constexpr int pictureHeight = graph::windowPictureSize.height;

// A check box of the graph window and the option that sets it.
struct BoxOption {
    const char* name;
    const char* description;
    session::Box box;
    bool checked;
};

// In the order they are ticked: each box of values after the box it labels,
// which makes it available.
const BoxOption boxOptions[] = {
    {"krivka", "Nakreslí křivku (Křivka); křivka se kreslí i bez této volby.", session::Box::Curve, true},
    {"bez-krivky", "Nenakreslí křivku.", session::Box::Curve, false},
    {"pruseciky", "Vyznačí průsečíky s osami (Průsečíky s osami).", session::Box::Intersections, true},
    {"hodnoty-pruseciku", "Popíše průsečíky hodnotami (hodnoty u průsečíků).", session::Box::IntersectionValues, true},
    {"vrchol", "Vyznačí vrchol (Vrchol).", session::Box::Vertex, true},
    {"hodnoty-vrcholu", "Popíše vrchol hodnotami (hodnoty u vrcholu).", session::Box::VertexValues, true},
    {"bez-bodu", "Nevyznačí zadané body (Body vypnuto).", session::Box::PointMarkers, false},
    {"hodnoty-bodu", "Popíše zadané body hodnotami (hodnoty u bodů).", session::Box::PointValues, true},
    {"diskriminant", "Ukáže diskriminant pod grafem (Diskr.).", session::Box::Discriminant, true},
};

// A stepper of the graph window and the option that clicks it.
struct StepperOption {
    const char* name;
    const char* description;
    graph::Zoom zoom;
};

const StepperOption stepperOptions[] = {
    {"meritko-x", "Velikost souřadnic X: N kliknutí na šipku (záporné N dolů).", graph::Zoom::XScale},
    {"meritko-y", "Velikost souřadnic Y: N kliknutí na šipku (záporné N dolů).", graph::Zoom::YScale},
    {"posun-x", "Počátek souřadnic X: N kliknutí na šipku (záporné N dolů).", graph::Zoom::XShift},
    {"posun-y", "Počátek souřadnic Y: N kliknutí na šipku (záporné N dolů).", graph::Zoom::YShift},
};

// The text with its control characters written out (\n, \t, \x1b, \u2028):
// a value or a file name quoted in a message may not break the message's one
// line, nor send the terminal an escape sequence.
QString visible(const QString& text)
{
    QString shown;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\n')
            shown += QLatin1String("\\n");
        else if (code == u'\t')
            shown += QLatin1String("\\t");
        else if (code == u'\r')
            shown += QLatin1String("\\r");
        else if (character.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(static_cast<uint>(code), 2, 16, QLatin1Char('0'));
        else if (character.category() == QChar::Separator_Line || character.category() == QChar::Separator_Paragraph)
            shown += QStringLiteral("\\u%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'));
        else
            shown += character;
    }
    return shown;
}

// The text of bytes that are not all UTF-8: a byte that is not shown as \xff.
QString escapedBytes(const QByteArray& bytes)
{
    QString shown;
    for (qsizetype start = 0; start < bytes.size();) {
        // The longest UTF-8 sequence that starts here, if any does.
        qsizetype length = 4;
        while (length > 0 && QString::fromUtf8(bytes.mid(start, length)).toUtf8() != bytes.mid(start, length))
            --length;
        if (length > 0) {
            shown += QString::fromUtf8(bytes.mid(start, length));
            start += length;
        } else {
            shown += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(bytes[start]), 2, 16, QLatin1Char('0'));
            ++start;
        }
    }
    return shown;
}

// The message of a refused number text, for the option that gave it.
QString refusalOf(const NumberReading& reading, const QString& typed)
{
    return QString::fromStdString(refusalMessage(reading.outcome, typed.toStdString()));
}

// The words of a batch line as a shell splits them, without expanding
// anything: blanks separate words, '…' keeps its text as it is, "…" and a
// backslash outside quotes escape the next character. Nothing when a quote
// is left open.
std::optional<QStringList> shellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar character = line[index];
        if (quote == u'\'') {
            if (character == u'\'')
                quote = QChar();
            else
                word += character;
        } else if (character == u'\\' && index + 1 < line.size()
                   && (quote.isNull() || line[index + 1] == u'"' || line[index + 1] == u'\\')) {
            word += line[++index];
        } else if (quote == u'"') {
            if (character == u'"')
                quote = QChar();
            else
                word += character;
        } else if (character == u'\'' || character == u'"') {
            quote = character;
            inWord = true;
        } else if (character.isSpace()) {
            if (inWord)
                words.append(std::exchange(word, QString()));
            inWord = false;
        } else {
            word += character;
            inWord = true;
        }
    }
    if (!quote.isNull())
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

constexpr int largestPixelRatio = 4;

// One picture as the command asks for it, every number already read.
struct PictureRequest {
    bool roots = false;
    // x1, x2, a or a, b, c, in the window's number text.
    std::array<std::string, 3> fields;
    std::vector<std::string> points;
    std::optional<session::Range> xRange, yRange;
    std::vector<std::pair<const StepperOption*, int>> clicks;
    int pixelRatio = 1;
    QString output;
};

class Command {
public:
    // `where` opens every message, e.g. the line of a batch.
    Command(std::ostream& out, std::ostream& err, QString where = {})
        : out_(out), err_(err), where_(std::move(where))
    {
        parser_.setApplicationDescription(
            QStringLiteral("Parabola: graf kvadratické funkce y = ax² + bx + c do souboru PNG nebo SVG, bez okna.\n"
                           "Rovnici zadejte koeficienty -a, -b, -c, nebo kořeny --x1, --x2 a koeficientem -a;\n"
                           "chybějící -a je 1, ostatní chybějící čísla 0. Křivka se kreslí vždy, ledaže je dáno\n"
                           "--bez-krivky. Čísla se píší s desetinnou čárkou nebo tečkou (1,5 i 1.5), zápornou\n"
                           "hodnotu lze psát -b -5 i -b=-5; číslo, které nelze přečíst, a = 0 nebo číslo mimo\n"
                           "rozsah program odmítne.\n"
                           "Bez voleb se program otevře v okně."));
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
        add({QStringLiteral("a")}, "Koeficient a (u kořenů vedoucí koeficient), nenulový.", "a");
        add({QStringLiteral("b")}, "Koeficient b.", "b");
        add({QStringLiteral("c")}, "Koeficient c.", "c");
        add({QStringLiteral("x1")}, "První kořen.", "x1");
        add({QStringLiteral("x2")}, "Druhý kořen.", "x2");
        for (const BoxOption& option : boxOptions)
            add({QString::fromLatin1(option.name)}, option.description);
        add({QStringLiteral("bod")}, "Zadá bod grafu jeho souřadnicí x; lze opakovat.", "x");
        for (const StepperOption& option : stepperOptions)
            add({QString::fromLatin1(option.name)}, option.description, "N");
        add({QStringLiteral("rozsah-x")}, "Viditelný rozsah osy x, např. -5:5 (šipky jej pak mění jako v okně).",
            "OD:DO");
        add({QStringLiteral("rozsah-y")}, "Viditelný rozsah osy y, např. -2,5:10.", "OD:DO");
        add({QStringLiteral("meritko")},
            "Obrázek PNG v N-násobném rozlišení (1 až 4) pro tisk; SVG se nemění.", "N");
        add({QStringLiteral("o"), QStringLiteral("vystup")}, "Soubor obrázku; formát podle přípony (.png, .svg).",
            "soubor");
        add({QStringLiteral("davka")},
            "Nakreslí více obrázků: jeden na řádek souboru, se stejnými volbami včetně -o; "
            "řádky začínající # se přeskočí; - čte standardní vstup.",
            "soubor");
        add({QStringLiteral("pracovni-list")},
            "Místo obrázku pracovní list do PDF (-o list.pdf): N úloh (2 až 40; rovnice z kořenů, řešení "
            "rovnic, nerovnice, grafy) a výsledky s postupem.",
            "N");
        add({QStringLiteral("seed")},
            "Číslo pracovního listu (0 až 18446744073709551615): totéž číslo dá týž list; bez něj náhodné.", "S");
        add({QStringLiteral("postup")},
            "Místo obrázku vypíše postup řešení rovnice v přesných zlomcích a odmocninách.");
        add({QStringLiteral("nerovnice")}, "K postupu řešení nerovnice ax² + bx + c ZNAK 0 (>, >=, <, <=).", "ZNAK");
        add({QStringLiteral("format")}, "Zápis postupu: text (výchozí), latex nebo mathml.", "FORMAT");
        add({QStringLiteral("h"), QStringLiteral("help")}, "Vypíše tuto nápovědu.");
        add({QStringLiteral("v"), QStringLiteral("version")}, "Vypíše verzi programu.");
    }

    int run(const QStringList& arguments, bool inBatch = false)
    {
        if (!parser_.parse(arguments))
            return usage(parseError());
        if (inBatch) {
            for (const char* whole : {"davka", "pracovni-list", "help", "version", "postup"}) {
                if (parser_.isSet(QString::fromLatin1(whole)))
                    return usage(QStringLiteral("volba --%1 nepatří do dávky").arg(QString::fromLatin1(whole)));
            }
        }
        if (parser_.isSet(QStringLiteral("help"))) {
            out_ << helpText().toStdString();
            return 0;
        }
        if (parser_.isSet(QStringLiteral("version"))) {
            out_ << applicationTitle << ' ' << PARABOLA_VERSION << '\n';
            return 0;
        }
        if (!parser_.positionalArguments().isEmpty())
            return usage(QStringLiteral("nečekaný argument „%1“").arg(parser_.positionalArguments().front()));
        if (parser_.isSet(QStringLiteral("davka"))) {
            if (parser_.optionNames().size() > 1)
                return usage(QStringLiteral("volby obrázků patří do řádků dávky, ne vedle --davka"));
            return runBatch(parser_.value(QStringLiteral("davka")));
        }
        if (isSet("postup"))
            return runWorking();
        if (isSet("nerovnice") || isSet("format"))
            return usage(QStringLiteral("volby --nerovnice a --format patří k --postup"));
        if (isSet("pracovni-list") || isSet("seed"))
            return runWorksheet();
        PictureRequest request;
        if (const std::optional<int> refused = read(request))
            return *refused;
        return draw(request);
    }

    int usage(const QString& message)
    {
        say(message + QStringLiteral(" (nápověda: parabola --help)"));
        return exitUsage;
    }

private:
    void add(const QStringList& names, const char* description, const char* valueName = nullptr)
    {
        parser_.addOption(QCommandLineOption(names, QString::fromUtf8(description),
                                             valueName ? QString::fromUtf8(valueName) : QString()));
    }

    QString value(const char* name) const { return parser_.value(QString::fromLatin1(name)); }
    bool isSet(const char* name) const { return parser_.isSet(QString::fromLatin1(name)); }

    // One line on the error stream.
    void say(const QString& message) { err_ << "parabola: " << visible(where_ + message).toStdString() << '\n'; }

    // A value that cannot be used: the option and the text, nothing else.
    int refuse(const QString& option, const QString& why)
    {
        say(option + QStringLiteral(": ") + why);
        return exitUsage;
    }

    // Reads the options of one picture; the exit status when they cannot be
    // drawn as given.
    std::optional<int> read(PictureRequest& request)
    {
        request.output = value("o");
        if (request.output.isEmpty())
            return usage(QStringLiteral("chybí soubor obrázku (-o SOUBOR)"));
        if (!pictureFormatOf(request.output))
            return usage(QStringLiteral("obrázek lze uložit jen jako .png nebo .svg: „%1“").arg(request.output));
        if (const std::optional<int> refused = readEquation(request))
            return refused;
        return readView(request);
    }

    // The equation's options (-a, -b, -c or --x1, --x2, -a), by the window's rules.
    std::optional<int> readEquation(PictureRequest& request)
    {
        request.roots = isSet("x1") || isSet("x2");
        const bool coefficients = isSet("b") || isSet("c");
        if (request.roots && coefficients)
            return usage(QStringLiteral("zadejte buď kořeny (--x1, --x2, -a), nebo koeficienty (-a, -b, -c)"));
        if (!request.roots && !coefficients && !isSet("a"))
            return usage(QStringLiteral("chybí rovnice (-a, -b, -c nebo --x1, --x2, -a)"));
        if (isSet("krivka") && isSet("bez-krivky"))
            return usage(QStringLiteral("zadejte buď --krivka, nebo --bez-krivky"));

        const NumberText& numbers = numbers_;
        struct FieldOption {
            const char* name;
            const char* shown;
            bool leading;
        };
        const FieldOption rootFields[] = {{"x1", "--x1", false}, {"x2", "--x2", false}, {"a", "-a", true}};
        const FieldOption coefficientFields[] = {{"a", "-a", true}, {"b", "-b", false}, {"c", "-c", false}};
        const FieldOption* fields = request.roots ? rootFields : coefficientFields;
        for (std::size_t index = 0; index < 3; ++index) {
            const FieldOption& field = fields[index];
            // Left out, a field takes the window's default for an empty one.
            if (!isSet(field.name))
                continue;
            const QString text = value(field.name);
            const NumberReading reading = readNumber(
                numbers, text.toStdString(), field.leading ? NumberRole::LeadingCoefficient : NumberRole::Coefficient);
            if (!reading.isNumber())
                return refuse(QString::fromLatin1(field.shown), refusalOf(reading, text));
            request.fields[index] = reading.text;
        }
        return std::nullopt;
    }

    // The points, ranges, steppers and scale of the picture.
    std::optional<int> readView(PictureRequest& request)
    {
        const NumberText& numbers = numbers_;
        for (const QString& x : parser_.values(QStringLiteral("bod"))) {
            const NumberReading reading = readNumber(numbers, x.toStdString(), NumberRole::Value);
            if (!reading.isNumber())
                return refuse(QStringLiteral("--bod"), refusalOf(reading, x));
            request.points.push_back(reading.text);
        }
        struct RangeOption {
            const char* name;
            std::optional<session::Range>* range;
            int pixels;  // across the picture along the axis
        };
        for (const RangeOption& option : {RangeOption{"rozsah-x", &request.xRange, pictureWidth},
                                          RangeOption{"rozsah-y", &request.yRange, pictureHeight}}) {
            if (!isSet(option.name))
                continue;
            if (const std::optional<QString> why = readRange(value(option.name), *option.range, option.pixels))
                return refuse(QStringLiteral("--") + QString::fromLatin1(option.name), *why);
        }
        for (const QString& name : parser_.optionNames()) {
            for (const StepperOption& option : stepperOptions) {
                if (name != QLatin1String(option.name))
                    continue;
                bool number = false;
                const int count = parser_.value(name).toInt(&number);
                if (!number)
                    return usage(QStringLiteral("--%1 chce celé číslo, ne „%2“").arg(name, parser_.value(name)));
                request.clicks.emplace_back(&option, count);
            }
        }
        if (isSet("meritko")) {
            bool number = false;
            request.pixelRatio = value("meritko").toInt(&number);
            if (!number || request.pixelRatio < 1 || request.pixelRatio > largestPixelRatio)
                return refuse(QStringLiteral("--meritko"),
                              QStringLiteral("„%1“ není celé číslo od 1 do %2").arg(value("meritko")).arg(largestPixelRatio));
        }
        return std::nullopt;
    }

    // Reads OD:DO into a range the picture can show across `pixels`: two
    // numbers, the first below the second, the scale between them finite.
    std::optional<QString> readRange(const QString& text, std::optional<session::Range>& range, int pixels) const
    {
        const QStringList bounds = text.split(QLatin1Char(':'));
        if (bounds.size() != 2)
            return QStringLiteral("„%1“ není rozsah OD:DO").arg(text);
        const NumberReading fromReading = readNumber(numbers_, bounds[0].toStdString(), NumberRole::Value);
        if (!fromReading.isNumber())
            return refusalOf(fromReading, bounds[0]);
        const NumberReading toReading = readNumber(numbers_, bounds[1].toStdString(), NumberRole::Value);
        if (!toReading.isNumber())
            return refusalOf(toReading, bounds[1]);
        const Ext from = *fromReading.value, to = *toReading.value;
        if (!(from < to))
            return QStringLiteral("„%1“ je prázdný rozsah (OD musí být menší než DO)").arg(text);
        // A width that overflows, or one too narrow for any scale, cannot be drawn.
        if (!graph::isShowable(from, to, pixels))
            return QStringLiteral("rozsah „%1“ nelze zobrazit").arg(text);
        range = session::Range{from, to};
        return std::nullopt;
    }

    QString parseError() const
    {
        if (!parser_.unknownOptionNames().isEmpty()) {
            const QString name = parser_.unknownOptionNames().front();
            return QStringLiteral("neznámá volba „%1%2“").arg(name.size() == 1 ? "-" : "--", name);
        }
        // Qt's own text names the option in quotes: "Missing value after '-a'."
        const QString text = parser_.errorText();
        const qsizetype open = text.indexOf(QLatin1Char('\''));
        const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
        if (text.startsWith(QLatin1String("Missing value")) && open >= 0 && close > open)
            return QStringLiteral("chybí hodnota volby „%1“").arg(text.mid(open + 1, close - open - 1));
        return QStringLiteral("chybný příkaz (%1)").arg(text);
    }

    QString helpText() const
    {
        QString text = parser_.helpText();
        // Qt names the program by the path it was started with.
        const QStringList started = QCoreApplication::arguments();
        if (!started.isEmpty())
            text.replace(started.front(), QStringLiteral("parabola"));
        text.replace(QLatin1String("Usage:"), QStringLiteral("Použití:"));
        text.replace(QLatin1String("[options]"), QStringLiteral("[volby]"));
        text.replace(QLatin1String("Options:"), QStringLiteral("Volby:"));
        return text;
    }

    // Reports what the windows reported and says whether there was anything:
    // one line, the first fault and how many followed it (a hundred points
    // that cannot be drawn are one answer, not a hundred lines).
    bool failed(const QStringList& messages)
    {
        if (messages.isEmpty())
            return false;
        QString line = messages.front();
        if (messages.size() > 1)
            line += QStringLiteral(" (a dalších chyb: %1)").arg(messages.size() - 1);
        say(line);
        return true;
    }

    // Draws the picture with the program core alone, as a user would get it
    // in the windows: the equation computed, "Kresli graf", the range fixed,
    // the boxes ticked, the points entered, the steppers clicked; no window
    // is made.
    int draw(const PictureRequest& request)
    {
        QStringList messages;
        const bool png = *pictureFormatOf(request.output) == PictureFormat::Png;
        // The PNG drawn at its ratio from the start: the path the window
        // takes for a sharp screen.
        QtSurface surface(pictureWidth, pictureHeight,
                          QtSurface::PixelRatio{png ? static_cast<double>(request.pixelRatio) : 1.0});
        session::Session session{numbers_};
        OverlayHistory overlays;
        const auto run = [&](const session::Action& action) {
            for (const session::Effect& effect : session.apply(action)) {
                if (effect.kind == session::Effect::Kind::Report)
                    messages.append(QString::fromStdString(effect.message));
            }
            overlays.note(session.state().graph);
        };
        const auto runAll = [&](const std::vector<session::Action>& actions) {
            for (const session::Action& action : actions)
                run(action);
        };
        const std::array<session::Field, 3> fields =
            request.roots ? std::array{session::Field::RootX1, session::Field::RootX2, session::Field::RootA}
                          : std::array{session::Field::A, session::Field::B, session::Field::C};
        std::vector<session::Action> computation{session::act::Start{}};
        for (std::size_t index = 0; index < fields.size(); ++index)
            computation.push_back(session::act::TypeField{fields[index], request.fields[index]});
        computation.push_back(request.roots ? session::Action{session::act::ComputeFromRoots{}}
                                            : session::Action{session::act::ComputeFromCoefficients{}});
        runAll(computation);
        if (failed(messages))
            return exitFailure;
        run(session::act::DrawGraph{});
        if (request.xRange || request.yRange) {
            // The automatic range is not the picture asked for: a fault in
            // its redraw does not count, the redraw of the range does.
            messages.clear();
            run(session::act::ShowRange{request.xRange, request.yRange});
        }
        std::vector<session::Action> boxesAndPoints{session::act::SetBox{session::Box::Curve, !isSet("bez-krivky")}};
        for (const BoxOption& option : boxOptions) {
            if (option.box != session::Box::Curve && isSet(option.name))
                boxesAndPoints.push_back(session::act::SetBox{option.box, option.checked});
        }
        for (const std::string& x : request.points) {
            boxesAndPoints.push_back(session::act::TypeX{x});
            boxesAndPoints.push_back(session::act::EnterPoint{});
        }
        runAll(boxesAndPoints);
        for (const auto& [option, count] : request.clicks) {
            const graph::Zoom zoom = option->zoom;
            const int direction = count > 0 ? 1 : -1;
            // A click at the end of the range changes nothing and redraws
            // nothing: the clicks end there, however many are asked for
            // (counted in 64 bits: the magnitude of INT_MIN is no int).
            const std::int64_t clickCount = count > 0 ? std::int64_t{count} : -std::int64_t{count};
            for (std::int64_t click = 0; click < clickCount; ++click) {
                const int before = session.state().graph.position(zoom);
                run(session::act::MoveStepper{zoom, before + direction});
                if (session.state().graph.position(zoom) == before)
                    break;
            }
        }
        if (failed(messages))
            return exitFailure;
        QByteArray bytes;
        if (png) {
            session::draw(session.model(), surface);
            QImage picture = graphPicture(surface.image(), session.state().graph, overlays);
            // Printed at the window's size: the extra pixels sharpen the
            // picture, they do not enlarge it.
            constexpr double screenDotsPerMeter = 96 / 0.0254;
            picture.setDotsPerMeterX(static_cast<int>(std::lround(screenDotsPerMeter * request.pixelRatio)));
            picture.setDotsPerMeterY(static_cast<int>(std::lround(screenDotsPerMeter * request.pixelRatio)));
            bytes = encodePng(picture);
        } else {
            bytes = QByteArray::fromStdString(graphPictureSvg(session));
        }
        if (const std::optional<WriteFailure> failure = writeWhole(request.output, bytes)) {
            // A target that is no regular file is refused as a bad command:
            // nothing was tried.
            if (failure->kind == WriteFailure::Kind::NotRegularFile) {
                say(failure->message);
                return exitUsage;
            }
            messages.append(failure->message);
        }
        return failed(messages) ? exitFailure : 0;
    }

    // A worksheet of N exercises as a PDF; the seed, printed on the sheet as
    // its number, gives the same sheet again.
    // --postup: the working of the equation on standard output.
    int runWorking()
    {
        if (isSet("o"))
            return usage(QStringLiteral("--postup se vypisuje na standardní výstup, bez -o"));
        const QString formatName = isSet("format") ? value("format") : QStringLiteral("text");
        const std::optional<working::Format> format = workingFormatNamed(formatName);
        if (!format)
            return refuse(QStringLiteral("--format"), QStringLiteral("„%1“: zápis je text, latex nebo mathml").arg(formatName));
        std::optional<working::Inequality> inequality = working::Inequality::None;
        if (isSet("nerovnice")) {
            inequality = working::inequalityFromSign(value("nerovnice").toStdString());
            if (!inequality)
                return refuse(QStringLiteral("--nerovnice"),
                              QStringLiteral("„%1“ není znak nerovnice (>, >=, <, <=)").arg(value("nerovnice")));
        }
        PictureRequest request;
        if (const std::optional<int> refused = readEquation(request))
            return *refused;
        return printWorking(request.roots ? working::Group::Roots : working::Group::Coefficients, request.fields,
                            numbers_, *inequality, *format, out_);
    }

    int runWorksheet()
    {
        if (!isSet("pracovni-list"))
            return usage(QStringLiteral("--seed patří k --pracovni-list"));
        for (const QString& name : parser_.optionNames()) {
            if (name != QLatin1String("pracovni-list") && name != QLatin1String("seed") && name != QLatin1String("o")
                && name != QLatin1String("vystup"))
                return usage(QStringLiteral("volba %1%2 nepatří k --pracovni-list").arg(name.size() == 1 ? "-" : "--", name));
        }
        const QString output = value("o");
        if (output.isEmpty())
            return usage(QStringLiteral("chybí soubor pracovního listu (-o SOUBOR.pdf)"));
        if (!output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return usage(QStringLiteral("pracovní list lze uložit jen jako .pdf: „%1“").arg(output));
        bool number = false;
        const int count = value("pracovni-list").toInt(&number);
        if (!number)
            return refuse(QStringLiteral("--pracovni-list"),
                          QStringLiteral("„%1“ není celé číslo").arg(value("pracovni-list")));
        std::uint64_t seed = QRandomGenerator::system()->generate64();
        if (isSet("seed")) {
            seed = value("seed").toULongLong(&number);
            if (!number)
                return refuse(QStringLiteral("--seed"),
                              QStringLiteral("„%1“ není celé číslo od 0 do 18446744073709551615").arg(value("seed")));
        }
        worksheet::Worksheet sheet;
        try {
            sheet = worksheet::generateWorksheet(count, seed);
        } catch (const std::invalid_argument& refused) {
            return refuse(QStringLiteral("--pracovni-list"), QString::fromStdString(refused.what()));
        }
        QString error;
        if (!writeWorksheetPdf(sheet, output, &error)) {
            say(error);
            return exitFailure;
        }
        return 0;
    }

    // One picture per line of the file ("-": the standard input), each line
    // a command of its own; a refused or failed line is reported with its
    // number and the rest are still drawn.
    int runBatch(const QString& name)
    {
        QFile file;
        const bool opened = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                       : (file.setFileName(name), file.open(QIODevice::ReadOnly));
        if (!opened)
            return usage(QStringLiteral("dávku „%1“ nelze přečíst (%2)").arg(name, file.errorString()));
        bool anyFailed = false;
        int number = 0;
        while (!file.atEnd()) {
            const QByteArray bytes = file.readLine();
            ++number;
            const QString where = where_ + QStringLiteral("řádek %1: ").arg(number);
            const QString line = QString::fromUtf8(bytes).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            Command command(out_, err_, where);
            if (line.toUtf8() != bytes.trimmed()) {
                command.usage(QStringLiteral("řádek není platný text v kódování UTF-8"));
                anyFailed = true;
                continue;
            }
            const std::optional<QStringList> words = shellWords(line);
            if (!words) {
                command.usage(QStringLiteral("neukončené uvozovky"));
                anyFailed = true;
                continue;
            }
            if (command.run(QStringList{QStringLiteral("parabola")} + *words, true) != 0)
                anyFailed = true;
        }
        if (file.error() != QFileDevice::NoError)
            return usage(QStringLiteral("dávku „%1“ nelze dočíst (%2)").arg(name, file.errorString()));
        return anyFailed ? exitFailure : 0;
    }

    QCommandLineParser parser_;
    std::ostream& out_;
    std::ostream& err_;
    QString where_;
    const NumberText numbers_{localeDecimalSeparator()};
};

}  // namespace

bool wantsCommandLine(int argc) { return argc > 1; }

int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err)
{
    Command command(out, err);
    return command.run(arguments);
}

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    Command command(out, err);
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        const QByteArray bytes(argv[index]);
        const QString text = QFile::decodeName(bytes);
        // The program's own name is only ever shown, never written to.
        if (index > 0 && QFile::encodeName(text) != bytes)
            return command.usage(
                QStringLiteral("argument „%1“ není platný text v kódování UTF-8").arg(escapedBytes(bytes)));
        arguments.append(text);
    }
    return command.run(arguments);
}

}  // namespace parabola::ui
