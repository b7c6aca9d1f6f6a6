#pragma once
// The volume box of the Open font browser: the mounted volumes. Choosing one
// enters its top directory through the bound directory list, which then
// reports the change.

#include <QComboBox>
#include <string>

class TDirectoryListBox;

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    TDriveComboBox(QWidget *parent, TDirectoryListBox *dirList);

    // Selects, without any event, the volume that holds `path`.
    void ShowVolumeOf(const std::string &path);

private:
    void Choose(int index);

    TDirectoryListBox *dirList_;
};
