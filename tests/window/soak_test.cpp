// A long random session: keys, mouse strokes, menu commands, tool buttons,
// answers and dialogs, pastes into the text preview, in any order, on 96- and
// 256-character fonts. After every event the document must be sound and the title must follow it; every
// 100 events the canvas must equal a fresh full paint of the same document.
//
// RASTREL_SOAK_SEED and RASTREL_SOAK_EVENTS replay or lengthen a run.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <random>
#include <utility>

#include "GuiTestSupport.h"
#include "support/ScratchDir.h"
#include "SoakDialogs.h"
#include "window/main/ClientArea.h"
#include "window/components/Controls.h"
#include "window/main/EditHistory.h"
#include "core/Geometry.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "window/dialogs/TextPreview.h"

using namespace rastrel;

namespace {

const int kKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,     Qt::Key_Down, Qt::Key_Delete,
                     Qt::Key_Home,   Qt::Key_End,      Qt::Key_PageUp, Qt::Key_PageDown,
                     Qt::Key_Insert, Qt::Key_S,        Qt::Key_C,      Qt::Key_V,    Qt::Key_X,
                     Qt::Key_M,      Qt::Key_A};

uint64_t EnvNumber(const char *name, uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const qulonglong n = value.toULongLong(&ok);
    return ok ? n : fallback;
}

// The clipboard as Qt gives it when the owner does not answer: it offers
// text, a page and a picture, and every request comes back empty, as when
// Qt gives up waiting.
class SilentOwnerData : public QMimeData {
public:
    QStringList formats() const override { return {"text/plain", "text/html", "image/png"}; }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString &, QMetaType) const override { return {}; }
};

class Soak {
public:
    Soak(uint64_t seed, const QString &folder) : rng_(seed), folder_(folder) {}

    // Runs one random event and returns a short description of it.
    QString Step(TForm1 &form)
    {
        switch (Pick(13)) {
        case 0: case 1: case 2: return Key(form);
        case 3: case 4: case 5: return MouseStroke(form);
        case 6: return PlainMove(form);
        case 7: return MenuCommand(form);
        case 8: return ToolButton(form);
        case 9: return UndoOrRedo(form);
        case 10: return PreviewPaste(form);
        case 11: return SaveAsRefused(form);
        default: return ModeSwitch(form);
        }
    }

    // What the last step found wrong that the invariants cannot see; empty when nothing.
    QString TakeFault() { return std::exchange(fault_, QString()); }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::mt19937_64 &Rng() { return rng_; }

private:
    QString Key(TForm1 &form)
    {
        const int key = kKeys[Pick(int(std::size(kKeys)))];
        Qt::KeyboardModifiers mods;
        if (Pick(2)) mods |= Qt::ControlModifier;
        if (Pick(4) == 0) mods |= Qt::ShiftModifier;
        if (Pick(8) == 0) mods |= Qt::AltModifier;
        const bool repeat = Pick(8) == 0;
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(), repeat);
        QApplication::sendEvent(form.Canvas(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(form.Canvas(), &release);
        return QStringLiteral("key %1 mods %2%3").arg(key, 0, 16).arg(int(mods), 0, 16).arg(repeat ? " repeat" : "");
    }

    QPoint RandomPoint(const TForm1 &form)
    {
        const int h = form.Canvas()->height();
        return {Pick(geom::kClientWidth + 60) - 30, Pick(h + 60) - 30};
    }

    Qt::MouseButtons RandomButtons()
    {
        static const Qt::MouseButtons choices[] = {Qt::LeftButton, Qt::RightButton,
                                                   Qt::LeftButton | Qt::RightButton, Qt::MiddleButton,
                                                   Qt::LeftButton | Qt::MiddleButton};
        return choices[Pick(int(std::size(choices)))];
    }

    Qt::KeyboardModifiers RandomModifiers()
    {
        static const Qt::KeyboardModifiers choices[] = {Qt::NoModifier, Qt::ControlModifier,
                                                        Qt::ShiftModifier, Qt::AltModifier};
        return choices[Pick(int(std::size(choices)))];
    }

    void SendMouse(TForm1 &form, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                   Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
    {
        QMouseEvent event(type, pos, form.Canvas()->mapToGlobal(pos), button, buttons, mods);
        QApplication::sendEvent(form.Canvas(), &event);
    }

    // A press, a short drag with the buttons held, and the release.
    QString MouseStroke(TForm1 &form)
    {
        const Qt::MouseButtons buttons = RandomButtons();
        const Qt::KeyboardModifiers mods = RandomModifiers();
        QPoint pos = RandomPoint(form);
        const Qt::MouseButton first = (buttons & Qt::LeftButton) ? Qt::LeftButton
                                      : (buttons & Qt::RightButton) ? Qt::RightButton
                                                                    : Qt::MiddleButton;
        SendMouse(form, Pick(6) ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, pos, first,
                  buttons, mods);
        const int moves = Pick(6);
        for (int i = 0; i < moves; ++i) {
            pos += QPoint(Pick(61) - 30, Pick(61) - 30);
            SendMouse(form, QEvent::MouseMove, pos, Qt::NoButton, buttons, mods);
        }
        SendMouse(form, QEvent::MouseButtonRelease, pos, first, buttons & ~Qt::MouseButtons(first), mods);
        return QStringLiteral("stroke buttons %1 moves %2 end (%3,%4)")
            .arg(int(buttons)).arg(moves).arg(pos.x()).arg(pos.y());
    }

    QString PlainMove(TForm1 &form)
    {
        const QPoint pos = RandomPoint(form);
        SendMouse(form, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, RandomModifiers());
        return QStringLiteral("move (%1,%2)").arg(pos.x()).arg(pos.y());
    }

    QString MenuCommand(TForm1 &form)
    {
        QList<QAction *> actions;
        for (QAction *a : form.menuBar()->findChildren<QAction *>())
            if (!a->isSeparator() && !a->menu() && a->isEnabled() && !a->objectName().isEmpty())
                actions.push_back(a);
        std::sort(actions.begin(), actions.end(),
                  [](QAction *a, QAction *b) { return a->objectName() < b->objectName(); });
        QAction *action = actions[Pick(int(actions.size()))];
        action->trigger();
        if (!form.isVisible())  // Exit closed the window; a user would start it again
            form.show();
        return QStringLiteral("menu ") + action->objectName();
    }

    QString ToolButton(TForm1 &form)
    {
        const int n = 1 + Pick(15);
        form.SpeedButton[n]->click();
        return QStringLiteral("button %1").arg(n);
    }

    // One to three undos or redos through the menu items.
    QString UndoOrRedo(TForm1 &form)
    {
        QAction *action = Pick(3) ? form.Undo1 : form.Redo1;
        const int times = 1 + Pick(3);
        for (int i = 0; i < times; ++i)
            action->trigger();
        return QStringLiteral("%1 x%2").arg(action->objectName()).arg(times);
    }

    // Save As onto a file that is there, answered No: the font keeps its
    // name and its "*", and the file keeps its bytes.
    QString SaveAsRefused(TForm1 &form)
    {
        const QString target = folder_ + (Pick(2) ? "/font96.fnt" : "/font256.fnt");
        const QByteArray bytes = FileContent(target);
        const std::string name = form.Doc().FileName;
        const uint8_t changed = form.Doc().Changed;
        seam::setNextFileName(target);
        seam::setNextAnswer(MsgAnswer::No);
        form.SaveAs1->trigger();
        if (form.Doc().FileName != name || form.Doc().Changed != changed)
            fault_ = QStringLiteral("the refused Save As took the font from \"%1\"%2 to \"%3\"%4")
                         .arg(QString::fromStdString(name), changed ? "*" : "",
                              QString::fromStdString(form.Doc().FileName), form.Doc().Changed ? "*" : "");
        else if (FileContent(target) != bytes)
            fault_ = QStringLiteral("the refused Save As wrote %1").arg(target);
        return QStringLiteral("Save As %1 answered No").arg(target);
    }

    static QByteArray FileContent(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Ctrl+V in the text preview's text box, from a clipboard holding text,
    // holding only a picture, or whose owner does not answer.
    QString PreviewPaste(TForm1 &form)
    {
        if (form.Preview() == nullptr || !form.Preview()->isVisible())
            form.Textpreview1->trigger();
        auto *text = form.Preview()->findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"));
        const int kind = Pick(3);
        QMimeData *data = kind == 2 ? new SilentOwnerData : new QMimeData;
        if (kind == 0)
            data->setText(QStringLiteral("pasted\t\u00E9"));
        else if (kind == 1)
            data->setImageData(QImage(8, 8, QImage::Format_Mono));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        if (text->toPlainText().size() > 4000)
            text->clear();
        return QStringLiteral("preview paste %1").arg(kind);
    }

    QString ModeSwitch(TForm1 &form)
    {
        if (Pick(2))
            QTest::mouseClick(form.Label4, Qt::LeftButton, Qt::NoModifier, QPoint(5 + Pick(150), 3 + Pick(20)));
        else
            QTest::mouseDClick(form.Label4, Qt::LeftButton, Qt::NoModifier, QPoint(5 + Pick(150), 3 + Pick(20)));
        return QStringLiteral("mode switch");
    }

    std::mt19937_64 rng_;
    QString folder_;
    QString fault_;
};

// Returns an empty string when the document and the window agree, else what is wrong.
QString CheckInvariants(const TForm1 &form)
{
    const FontDocument &doc = form.Doc();
    if (doc.ChrCount != 96 && doc.ChrCount != 256)
        return QStringLiteral("ChrCount %1").arg(doc.ChrCount);
    if (doc.CurChr < 0 || doc.CurChr >= doc.ChrCount)
        return QStringLiteral("CurChr %1 of %2").arg(doc.CurChr).arg(doc.ChrCount);
    if (doc.Changed > 1)
        return QStringLiteral("Changed %1").arg(doc.Changed);
    const EditHistory &history = form.History();
    if (doc.Changed != (history.IsClean() ? 0 : 1))
        return QStringLiteral("Changed %1 at history %2 of %3, clean at %4")
            .arg(doc.Changed).arg(history.Index()).arg(history.Count()).arg(history.CleanIndex());
    if (doc.OpMode > 1)
        return QStringLiteral("OpMode %1").arg(doc.OpMode);
    if (doc.ChrCount == 96)
        for (int i = 96 * 8; i < kFontBufSize; ++i)
            if (doc.FontBuf[i] != 0)
                return QStringLiteral("byte %1 of a 96-character font is %2").arg(i).arg(doc.FontBuf[i]);
    const QString title = QFile::decodeName(QByteArray::fromStdString(TitleText(doc)));
    if (form.windowTitle() != title)
        return QStringLiteral("title \"%1\", expected \"%2\"").arg(form.windowTitle(), title);
    if (form.Canvas()->Image().height() != geom::ClientHeightFor(doc.ChrCount))
        return QStringLiteral("client height %1 for %2 characters").arg(form.Canvas()->Image().height()).arg(doc.ChrCount);
    return QString();
}

// The font at the start of the history: what undoing everything must give.
struct HistoryBase {
    std::array<uint8_t, kFontBufSize> bytes{};
    int32_t count = 0;
};

// Undoes to the start of the history, redoes to its end and comes back: the
// start must be the font the history began with, and the way back must give
// the present font again.
QString CheckHistory(TForm1 &form, const HistoryBase &base)
{
    EditHistory &history = form.History();
    const FontDocument &doc = form.Doc();
    const int index = history.Index();
    const auto bytes = doc.FontBuf;
    const int32_t count = doc.ChrCount;
    history.SetIndex(0);
    if (doc.FontBuf != base.bytes || doc.ChrCount != base.count)
        return QStringLiteral("undoing all %1 steps does not give the font the history began with").arg(index);
    history.SetIndex(history.Count());
    if (index == history.Count() && (doc.FontBuf != bytes || doc.ChrCount != count))
        return QStringLiteral("redoing all %1 steps does not give the present font").arg(index);
    history.SetIndex(index);
    if (doc.FontBuf != bytes || doc.ChrCount != count)
        return QStringLiteral("back at step %1 the font differs").arg(index);
    return QString();
}

// The canvas as the editor left it against a fresh full paint of a copy of the document.
QString CompareWithFreshPaint(TForm1 &form, TForm1 &twin)
{
    twin.Doc() = form.Doc();
    twin.ApplyWindowHeight();
    const QImage &left = form.Canvas()->Image();
    const QImage &right = twin.Canvas()->Image();
    if (left.size() != right.size())
        return QStringLiteral("canvas size differs");
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            if (left.pixel(x, y) != right.pixel(x, y))
                return QStringLiteral("canvas differs from a fresh paint at (%1,%2): %3 vs %4")
                    .arg(x).arg(y).arg(left.pixel(x, y), 8, 16).arg(right.pixel(x, y), 8, 16);
    return QString();
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomSession();
};

void SoakTest::randomSession()
{
    const uint64_t seed = EnvNumber("RASTREL_SOAK_SEED", 20261215);
    const uint64_t events = EnvNumber("RASTREL_SOAK_EVENTS", 50000);
    testsupport::ScratchDir scratch("rastrel-soak");
    const QString folder = QFile::decodeName(scratch.Path().c_str());
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));

    auto form = MakeForm();
    TForm1 twin;  // never shown: only its canvas is painted
    Soak soak(seed, folder);
    SoakFixture fixture(folder, soak.Rng());
    fixture.Install();
    form->New256chr1->trigger();  // start on the larger font; New 96chr comes up at random
    HistoryBase base;

    for (uint64_t i = 0; i < events; ++i) {
        if (form->History().Count() == 0)
            base = {form->Doc().FontBuf, form->Doc().ChrCount};  // New or Open began a history
        const QString what = soak.Step(*form);
        // An Open or New with no step before it began a history too.
        if (form->History().Count() == 0)
            base = {form->Doc().FontBuf, form->Doc().ChrCount};
        QString fault = soak.TakeFault();
        if (fault.isEmpty())
            fault = CheckInvariants(*form);
        if (fault.isEmpty() && (i + 1) % 1000 == 0)
            fault = CheckHistory(*form, base);
        if (fault.isEmpty() && (i + 1) % 100 == 0)
            fault = CompareWithFreshPaint(*form, twin);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(i).arg(what, fault)));
        // The Open font browser may move the current folder: keep the session in its fixture.
        if (QDir::currentPath() != folder)
            QDir::setCurrent(folder);
    }
    qInfo("soak: %llu events from seed %llu, %d questions answered", qulonglong(events), qulonglong(seed),
          int(seam::asked().size()));
    QDir::setCurrent(home);
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
