#pragma once
// The directory list of the Open font browser: the ancestors of the current
// directory, the directory itself, then its subdirectories. Opening an entry
// (double click or Enter) makes it the process's current directory and emits
// changed().

#include <QListWidget>
#include <string>

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget *parent);

    // The directory shown, a full path; only the root ends in "/".
    const std::string &Directory() const { return directory_; }
    // Enters `path`; false, with nothing changed and no signal, when it cannot.
    bool SetDirectory(const std::string &path);

signals:
    void changed();

private:
    void Rebuild();
    void OpenItem(QListWidgetItem *item);
    void EnterNearestAbove(const std::string &path);

    std::string directory_;
};
