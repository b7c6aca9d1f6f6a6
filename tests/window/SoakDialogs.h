/*
 * Answers whatever a random editing session asks, so that it runs on without a user. Install
 * writes the font files and hooks three callbacks into the message seam: one for questions, one
 * for save names and one for modal dialogs. Dialogs go through Drive, which picks a routine by
 * type and works the real controls. Every choice comes from the caller's generator, so its state
 * and the order of the draws settle the whole run.
 */
#pragma once
// The soak test's fixture: real font files in its folder, and random answers
// to every question, save dialog and modal dialog the session opens.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <random>

#include "window/components/MessageSeam.h"
#include "window/dialogs/AboutBox.h"
#include "window/dialogs/OpenFontDialog.h"
#include "window/dialogs/CutBitsDialog.h"

class SoakFixture {
public:
    // The generator is kept by reference and must outlive the fixture. The fixture must in turn
    // outlive the use of the callbacks, which capture `this`.
    SoakFixture(const QString &folder, std::mt19937_64 &rng) : folder_(folder), rng_(rng) {}

    // Writes the fonts and installs the answerers.
    void Install()
    {
        // At 8 bytes a glyph, 768 bytes are 96 glyphs and 2048 are 256. The 1000-byte and empty
        // files have neither size.
        WriteRandomFile("font96.fnt", 768);
        WriteRandomFile("font256.fnt", 2048);
        WriteRandomFile("other256.FNT", 2048);
        WriteRandomFile("odd.fnt", 1000);
        WriteRandomFile("empty.fnt", 0);
        seam::setAnswerer([this](const AskedMessage &asked) {
            // A message with only an OK button has one fitting answer, so no random number is
            // drawn for it.
            if (asked.buttons == MsgButtons::Ok)
                return MsgAnswer::Ok;
            return Pick(2) ? MsgAnswer::Yes : MsgAnswer::No;
        });
        seam::setFileNamer([this](const SaveDialogRequest &) {
            // Each case has one chance in five. Cases 2 and default name files that Install wrote,
            // so a save can land on an existing font.
            switch (Pick(5)) {
            case 0: return QString();  // cancelled
            case 1: return folder_ + "/saved.fnt";
            case 2: return folder_ + "/font96.fnt";
            case 3: return folder_ + "/no such folder/lost.fnt";  // the write fails
            default: return folder_ + "/font256.fnt";
            }
        });
        seam::setDialogDriver([this](QDialog &dialog) { return Drive(dialog); });
    }

private:
    // Uniform over 0 to n - 1, both ends included, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void WriteRandomFile(const char *name, int size)
    {
        QByteArray bytes(size, '\0');
        for (char &b : bytes)
            b = char(Pick(256));
        QFile file(folder_ + "/" + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // Acts on the dialog directly and hands back its result(). A dialog of none of the three types
    // is left as it is.
    int Drive(QDialog &dialog)
    {
        if (auto *cut = qobject_cast<TForm3 *>(&dialog))
            return DriveCutBits(*cut);
        if (auto *open = qobject_cast<TForm4 *>(&dialog))
            return DriveOpenFont(*open);
        if (auto *about = qobject_cast<TForm2 *>(&dialog))
            about->Button1Click();
        return dialog.result();
    }

    // A few presses and drags on the mask strip, a direction, then OK or Cancel.
    int DriveCutBits(TForm3 &dialog)
    {
        const int edits = Pick(6);
        for (int i = 0; i < edits; ++i) {
            using namespace rastrel;
            // Five entries to match Pick(5); 0 stands for no button held, and one entry holds two
            // at once.
            const TShiftState buttons[] = {ssLeft, ssRight, ssLeft | ssRight, ssMiddle, 0};
            const TShiftState shift = buttons[Pick(5)];
            // x runs from -5 to 144 and y from -5 to 54, so some points have negative coordinates,
            // as in a drag that leaves the window.
            const int x = Pick(150) - 5, y = Pick(60) - 5;
            if (Pick(2))
                dialog.FormMouseDown(shift, x, y);
            else
                dialog.FormMouseMove(shift, x, y);
        }
        if (Pick(2))
            dialog.RadioButton2->click();
        // Nonzero two times in three, so OK is pressed more often than Cancel.
        if (Pick(3))
            dialog.Button1->click();  // OK
        else
            dialog.Button2->click();  // Cancel
        return dialog.result();
    }

    // Picks a filter entry and a listed font, then Open or Cancel.
    int DriveOpenFont(TForm4 &dialog)
    {
        dialog.show();
        // One time in three the filter changes. This comes before the list is counted, so the pick
        // below is made from the list as it then stands.
        if (Pick(3) == 0) {
            dialog.ComboBox1->setCurrentIndex(Pick(dialog.ComboBox1->count()));
            dialog.DirectoryListBox1Change();
        }
        // The count is tested first because Pick cannot draw from an empty range. One time in four
        // no font is picked from a filled list.
        if (dialog.ListBox1->count() > 0 && Pick(4)) {
            dialog.ListBox1->setCurrentRow(Pick(dialog.ListBox1->count()));
            dialog.ListBox1Click();
        }
        if (Pick(4))
            dialog.Button1->click();  // Open
        else
            dialog.Button2->click();  // Cancel
        dialog.hide();
        return dialog.result();
    }

    QString folder_;
    std::mt19937_64 &rng_;
};
