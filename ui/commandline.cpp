#include "commandline.h"

#include "graphpicture.h"
#include "picturefile.h"
#include "qtsurface.h"

#include "session.h"

#include "application.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace parabola::ui {

namespace {

constexpr int pictureWidth = 1002;
constexpr int pictureHeight = 641;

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
    {"krivka", "Nakreslí křivku (Křivka).", session::Box::Curve, true},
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

class Command {
public:
    Command(std::ostream& out, std::ostream& err) : out_(out), err_(err)
    {
        parser_.setApplicationDescription(
            QStringLiteral("Parabola: graf kvadratické funkce y = ax² + bx + c do souboru PNG nebo SVG, bez okna.\n"
                           "Rovnici zadejte koeficienty -a, -b, -c, nebo kořeny --x1, --x2 a koeficientem -a.\n"
                           "Čísla se píší jako v programu, s desetinným oddělovačem prostředí (v češtině čárkou);\n"
                           "zápornou hodnotu lze psát -b -5 i -b=-5.\n"
                           "Bez voleb se program otevře v okně."));
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
        add({QStringLiteral("a")}, "Koeficient a (u kořenů vedoucí koeficient).", "a");
        add({QStringLiteral("b")}, "Koeficient b.", "b");
        add({QStringLiteral("c")}, "Koeficient c.", "c");
        add({QStringLiteral("x1")}, "První kořen.", "x1");
        add({QStringLiteral("x2")}, "Druhý kořen.", "x2");
        for (const BoxOption& option : boxOptions)
            add({QString::fromLatin1(option.name)}, option.description);
        add({QStringLiteral("bod")}, "Zadá bod grafu jeho souřadnicí x; lze opakovat.", "x");
        for (const StepperOption& option : stepperOptions)
            add({QString::fromLatin1(option.name)}, option.description, "N");
        add({QStringLiteral("o"), QStringLiteral("vystup")}, "Soubor obrázku; formát podle přípony (.png, .svg).",
            "soubor");
        add({QStringLiteral("h"), QStringLiteral("help")}, "Vypíše tuto nápovědu.");
        add({QStringLiteral("v"), QStringLiteral("version")}, "Vypíše verzi programu.");
    }

    int run(const QStringList& arguments)
    {
        if (!parser_.parse(arguments))
            return usage(parseError());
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
        const QString output = parser_.value(QStringLiteral("o"));
        if (output.isEmpty())
            return usage(QStringLiteral("chybí soubor obrázku (-o SOUBOR)"));
        if (!pictureFormatOf(output))
            return usage(QStringLiteral("obrázek lze uložit jen jako .png nebo .svg: „%1“").arg(output));
        const bool roots = parser_.isSet(QStringLiteral("x1")) || parser_.isSet(QStringLiteral("x2"));
        const bool coefficients = parser_.isSet(QStringLiteral("b")) || parser_.isSet(QStringLiteral("c"));
        if (roots && coefficients)
            return usage(QStringLiteral("zadejte buď kořeny (--x1, --x2, -a), nebo koeficienty (-a, -b, -c)"));
        if (!roots && !coefficients && !parser_.isSet(QStringLiteral("a")))
            return usage(QStringLiteral("chybí rovnice (-a, -b, -c nebo --x1, --x2, -a)"));
        std::vector<std::pair<const StepperOption*, int>> clicks;
        for (const QString& name : parser_.optionNames()) {
            for (const StepperOption& option : stepperOptions) {
                if (name != QLatin1String(option.name))
                    continue;
                bool number = false;
                const int count = parser_.value(name).toInt(&number);
                if (!number)
                    return usage(QStringLiteral("--%1 chce celé číslo, ne „%2“").arg(name, parser_.value(name)));
                clicks.emplace_back(&option, count);
            }
        }
        return draw(roots, clicks, output);
    }

    int usage(const QString& message)
    {
        err_ << "parabola: " << visible(message).toStdString() << " (nápověda: parabola --help)\n";
        return exitUsage;
    }

private:
    void add(const QStringList& names, const char* description, const char* valueName = nullptr)
    {
        parser_.addOption(QCommandLineOption(names, QString::fromUtf8(description),
                                             valueName ? QString::fromUtf8(valueName) : QString()));
    }

    QString value(const char* name) const { return parser_.value(QString::fromLatin1(name)); }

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
        err_ << "parabola: " << visible(line).toStdString() << '\n';
        return true;
    }

    // Draws the picture with the program core alone, as a user would get it
    // in the windows: the equation computed, "Kresli graf", the boxes ticked,
    // the points entered, the steppers clicked; no window is made.
    int draw(bool roots, const std::vector<std::pair<const StepperOption*, int>>& clicks, const QString& output)
    {
        QStringList messages;
        QtSurface surface(pictureWidth, pictureHeight);
        session::Session session{NumberText(localeDecimalSeparator()), surface};
        OverlayHistory overlays;
        const auto run = [&](const session::Effects& effects) {
            for (const session::Effect& effect : effects) {
                if (effect.kind == session::Effect::Kind::Report)
                    messages.append(QString::fromStdString(effect.message));
            }
            overlays.note(session.state().graph);
        };
        run(session.start());
        if (roots) {
            session.typeField(session::Field::RootX1, value("x1").toStdString());
            session.typeField(session::Field::RootX2, value("x2").toStdString());
            session.typeField(session::Field::RootA, value("a").toStdString());
            run(session.computeFromRoots());
        } else {
            session.typeField(session::Field::A, value("a").toStdString());
            session.typeField(session::Field::B, value("b").toStdString());
            session.typeField(session::Field::C, value("c").toStdString());
            run(session.computeFromCoefficients());
        }
        if (failed(messages))
            return exitFailure;
        run(session.drawGraph());
        for (const BoxOption& option : boxOptions) {
            if (parser_.isSet(QString::fromLatin1(option.name)))
                run(session.setBox(option.box, option.checked));
        }
        for (const QString& x : parser_.values(QStringLiteral("bod"))) {
            session.typeX(x.toStdString());
            run(session.enterPoint());
        }
        for (const auto& [option, count] : clicks) {
            const graph::Zoom zoom = option->zoom;
            const int direction = count > 0 ? 1 : -1;
            // A click at the end of the range changes nothing and redraws
            // nothing: the clicks end there, however many are asked for
            // (counted in 64 bits: the magnitude of INT_MIN is no int).
            const std::int64_t clickCount = count > 0 ? std::int64_t{count} : -std::int64_t{count};
            for (std::int64_t click = 0; click < clickCount; ++click) {
                const int before = session.state().graph.position(zoom);
                run(session.moveStepper(zoom, before + direction));
                if (session.state().graph.position(zoom) == before)
                    break;
            }
        }
        if (failed(messages))
            return exitFailure;
        const QByteArray bytes = *pictureFormatOf(output) == PictureFormat::Png
                                     ? pngBytes(graphPicture(surface.image(), session.state().graph, overlays))
                                     : QByteArray::fromStdString(graphPictureSvg(session));
        if (const std::optional<WriteFailure> failure = writeWhole(output, bytes)) {
            // A target that is no regular file is refused as a bad command:
            // nothing was tried.
            if (failure->kind == WriteFailure::Kind::NotRegularFile) {
                err_ << "parabola: " << visible(failure->message).toStdString() << '\n';
                return exitUsage;
            }
            messages.append(failure->message);
        }
        return failed(messages) ? exitFailure : 0;
    }

    QCommandLineParser parser_;
    std::ostream& out_;
    std::ostream& err_;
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
