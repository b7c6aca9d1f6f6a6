// TForm4, the Open font browser.
#pragma once
// The Open font browser: a directory list, the fonts of the current directory
// by filter entry, and a picture of the selected font. Its one result is the
// path it leaves in the document's OpenFileName.

#include <QDialog>
#include <string>

#include "core/FontDocument.h"

class QComboBox;
class QListWidget;
class QPushButton;
class TBevel;
class TBitImage;
class TDirectoryListBox;
class TDriveComboBox;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(rastrel::FontDocument &doc, QWidget *parent = nullptr);

    void FormCreate();
    void ListFontFiles();
    void ListBox1Click();
    void LoadPreview(const std::string &path);
    void DirectoryListBox1Change();
    void Button1Click();
    void Button2Click();

    TDirectoryListBox *DirectoryListBox1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    TBevel *Bevel1 = nullptr;
    TBitImage *BitImage1 = nullptr;
    TDriveComboBox *DriveComboBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    rastrel::FontDocument &doc_;
};
