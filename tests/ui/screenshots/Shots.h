#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;
class TDBObjectFactory;
class TMainForm;

// Lets the window settle (layouts, first fetches), then saves it as NAME.png
// in the folder given to the program.
void Shoot(QWidget& window, const QString& name);
// What the screen shows where the window is, with the windows open on top of
// it such as a viewer; the window stays where it is in the stack.
void ShootScreen(QWidget& window, const QString& name);

// What every area's pictures start from: the main window, logged on to the
// sample schema on both sides.
struct TShotContext {
    TMainForm& Form;
    TDBObjectFactory& Source;
    TDBObjectFactory& Target;
};

// The one-to-one transfer wizards (WizardShots.cpp).
void WizardShots(const TShotContext& context);

// Each area of the window adds its pictures in a file of its own here, and
// one line to this list (Shots.cpp).
std::vector<std::function<void(const TShotContext&)>> ShotsOfAreas();
