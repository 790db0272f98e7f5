// The yardstick for the start-up probe: a plain Qt Widgets window with fifty
// ordinary controls (ten rows of a label, a line edit, a spin box, a check box
// and a button), built the usual way and shown.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plain window"));
    auto* grid = new QGridLayout(&window);
    for (int row = 0; row < 10; ++row) {
        grid->addWidget(new QLabel(QStringLiteral("Value %1:").arg(row + 1)), row, 0);
        grid->addWidget(new QLineEdit, row, 1);
        grid->addWidget(new QSpinBox, row, 2);
        grid->addWidget(new QCheckBox(QStringLiteral("Enabled")), row, 3);
        grid->addWidget(new QPushButton(QStringLiteral("Apply")), row, 4);
    }
    window.show();
    return QApplication::exec();
}
