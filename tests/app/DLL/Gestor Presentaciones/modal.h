#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `drive` on the modal window of that name as soon as it is shown.
inline void WhenModal(const char* name, std::function<void(QWidget*)> drive) {
  QTimer::singleShot(10, [name, drive] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != name) return WhenModal(name, drive);
    drive(w);
  });
}
