#include "GuiTestSupport.h"

#include <QTest>

#include "window/ClientArea.h"
#include "window/MessageSeam.h"
#include "window/MainWindow.h"

using namespace rastrel;

std::unique_ptr<TForm1> MakeForm()
{
    seam::resetForTests();
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("main window was not exposed");
    return form;
}

QColor CanvasPixel(const TForm1 &form, int x, int y)
{
    return form.Canvas()->Image().pixelColor(x, y);
}
