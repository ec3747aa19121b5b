#include "PageLook.h"

#include "PlatformValues.h"
#include "ProgramLook.h"

#include <QFontMetrics>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

int TextFitWidth(const QFont& font, const QString& text, int minimum, int padding)
{
    return std::max(minimum, QFontMetrics(font).horizontalAdvance(text) + padding);
}

QFont ProgramFont(int pointSize, int weight)
{
    return QFont(QString::fromLatin1(Platform::kFontFamily), pointSize, weight);
}

QWidget* TabPageParent(QTabWidget* tabs)
{
    if (auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack;
    return tabs;
}

QProgressDialog* CreateProgressDialog(const QString& label, const QString& cancelText, QWidget* parent)
{
    // The window flags go in with the dialog: set on it afterwards, they
    // would style the dialog's parts again.
    auto* dialog = new QProgressDialog(label, cancelText, 0, 100, parent, Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFixedSize(320, 140);
    SetLook(dialog, Look::Progress);
    // Reaching the maximum resets and hides it: this leaves it closed.
    dialog->setValue(100);
    return dialog;
}
