#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Pieces of dialogs built in code: a sunken line, a named label, a point size.
namespace dialogframe {

// A horizontal sunken line.
QFrame* sunkenLine(QWidget* parent, const char* objectName);
QLabel* label(QWidget* parent, const char* objectName, const QString& text);
void setPointSize(QWidget* widget, int points);

} // namespace dialogframe
