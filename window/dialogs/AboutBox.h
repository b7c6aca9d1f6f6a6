// TForm2, the About box.
#pragma once
// The About box.

#include <QDialog>

class QLabel;
class QPushButton;
class TBevel;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    void Button1Click();

    TBevel *Bevel1 = nullptr;
    // The constructor makes the labels and the button as children of the dialog, which deletes
    // them; these pointers only give access to them.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
