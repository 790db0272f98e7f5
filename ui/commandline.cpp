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

#include <algorithm>
#include <cstdlib>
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

    int usage(const QString& message)
    {
        err_ << "parabola: " << message.toStdString() << " (nápověda: parabola --help)\n";
        return exitUsage;
    }

    // Reports what the windows reported and says whether there was anything.
    bool failed(const QStringList& messages)
    {
        for (const QString& message : messages)
            err_ << "parabola: " << message.simplified().toStdString() << '\n';
        return !messages.isEmpty();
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
            for (int click = 0; click < std::abs(count); ++click) {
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

}  // namespace parabola::ui
