#include "commandline.h"

#include "checkbox.h"
#include "errorreport.h"
#include "graphwindow.h"
#include "mainwindow.h"
#include "picturefile.h"
#include "program.h"
#include "stepper.h"

#include "application.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace parabola::ui {

namespace {

// A check box of the graph window and the option that sets it.
struct BoxOption {
    const char* name;
    const char* description;
    CheckBox* Tgraf::*box;
    bool checked;
};

// In the order they are ticked: each box of values after the box it labels,
// which makes it available.
const BoxOption boxOptions[] = {
    {"krivka", "Nakreslí křivku (Křivka).", &Tgraf::CheckBox5, true},
    {"pruseciky", "Vyznačí průsečíky s osami (Průsečíky s osami).", &Tgraf::CheckBox1, true},
    {"hodnoty-pruseciku", "Popíše průsečíky hodnotami (hodnoty u průsečíků).", &Tgraf::CheckBox3, true},
    {"vrchol", "Vyznačí vrchol (Vrchol).", &Tgraf::CheckBox2, true},
    {"hodnoty-vrcholu", "Popíše vrchol hodnotami (hodnoty u vrcholu).", &Tgraf::CheckBox4, true},
    {"bez-bodu", "Nevyznačí zadané body (Body vypnuto).", &Tgraf::CheckBox6, false},
    {"hodnoty-bodu", "Popíše zadané body hodnotami (hodnoty u bodů).", &Tgraf::CheckBox7, true},
    {"diskriminant", "Ukáže diskriminant pod grafem (Diskr.).", &Tgraf::CheckBox9, true},
};

// A stepper of the graph window and the option that clicks it.
struct StepperOption {
    const char* name;
    const char* description;
    Stepper* Tgraf::*stepper;
};

const StepperOption stepperOptions[] = {
    {"meritko-x", "Velikost souřadnic X: N kliknutí na šipku (záporné N dolů).", &Tgraf::UpDown2},
    {"meritko-y", "Velikost souřadnic Y: N kliknutí na šipku (záporné N dolů).", &Tgraf::UpDown1},
    {"posun-x", "Počátek souřadnic X: N kliknutí na šipku (záporné N dolů).", &Tgraf::UpDown4},
    {"posun-y", "Počátek souřadnic Y: N kliknutí na šipku (záporné N dolů).", &Tgraf::UpDown3},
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

// How many of `count` clicks on the stepper can change it: past the end of
// its range a click changes nothing, so a count beyond the range (up to
// either end of int, where std::abs would overflow) ends at the range's end.
int clicksWithinRange(const Stepper& stepper, int count)
{
    const int range = stepper.maximum() - stepper.minimum();
    return count < 0 ? -std::max(count, -range) : std::min(count, range);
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

    int draw(bool roots, const std::vector<std::pair<const StepperOption*, int>>& clicks, const QString& output)
    {
        QStringList messages;
        const ErrorReporter previous =
            setErrorReporter([&messages](const QString& message) { messages.append(message); });
        struct Restore {
            ErrorReporter reporter;
            ~Restore() { setErrorReporter(reporter); }
        } restore{previous};

        Program program{NumberText(localeDecimalSeparator())};
        program.createWindows();
        TForm1& form = *program.Form1;
        Tgraf& graf = *program.graf;
        form.showForm();
        if (roots) {
            form.Edit1->setText(value("x1"));
            form.Edit2->setText(value("x2"));
            form.Edit3->setText(value("a"));
            runHandler([&form] { form.BitBtn1Click(); });
        } else {
            form.Edit4->setText(value("a"));
            form.Edit5->setText(value("b"));
            form.Edit6->setText(value("c"));
            runHandler([&form] { form.BitBtn4Click(); });
        }
        if (failed(messages))
            return exitFailure;
        runHandler([&form] { form.BitBtn2Click(); });
        for (const BoxOption& option : boxOptions) {
            if (parser_.isSet(QString::fromLatin1(option.name)))
                (graf.*option.box)->setChecked(option.checked);
        }
        for (const QString& x : parser_.values(QStringLiteral("bod"))) {
            graf.LabeledEdit1->setText(x);
            runHandler([&graf] { graf.BitBtn2Click(); });
        }
        for (const auto& [option, count] : clicks) {
            Stepper& stepper = *(graf.*(option->stepper));
            for (int click = 0; click < clicksWithinRange(stepper, count); ++click) {
                // A click at the end of the range changes nothing and redraws nothing.
                const int next =
                    std::clamp(stepper.position() + (count > 0 ? 1 : -1), stepper.minimum(), stepper.maximum());
                if (next == stepper.position())
                    break;
                stepper.setPosition(next);
                runHandler([&graf] { graf.UpDownClick(); });
            }
        }
        if (failed(messages))
            return exitFailure;
        graf.savePictureTo(output);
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
