// TForm2, the About box.
#include "window/components/FormHelpers.h"
#include "window/dialogs/AboutBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "window/components/Controls.h"


namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetGrey(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    label->setPalette(palette);
}

}  // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About"));
    // A small title bar with no system menu and no close box: the "X" button closes it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(198, 111);
    // The system sans is wider than the box was drawn for: the condensed cut
    // keeps every line whole inside its 153-pixel label.
    setFont(FormFont(FontCut::Condensed));

    Bevel1 = new TBevel(this, QStringLiteral("Bevel1"), rect(), TBevel::Frame);

    Label1 = MakeLabel(this, "Label1", {16, 16, 145, 41}, QStringLiteral("Rastrel"));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(37);
    title.setBold(true);
    title.setItalic(true);
    title.setStretch(QFont::SemiCondensed);
    Label1->setFont(title);
    SetGrey(Label1);

    Label3 = MakeLabel(this, "Label3", {8, 56, 153, 13}, QStringLiteral("1bpp font 96/256chr editor v2.1"));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label2 = MakeLabel(this, "Label2", {8, 72, 153, 13}, QStringLiteral("by the Rastrel developers"));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetGrey(Label2);

    Label4 = MakeLabel(this, "Label4", {8, 88, 153, 13}, QStringLiteral("mailto: " RASTREL_CONTACT_ADDRESS));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Button1 = new QPushButton(QStringLiteral("X"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(168, 8, 25, 97);
    Button1->setFocusPolicy(Qt::NoFocus);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click() { close(); }

// Escape does not close the box: only its "X" button does.
void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (!SwallowEscape(event))
        QDialog::keyPressEvent(event);
}

// Centred on the screen, not on the main window.
void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
