#pragma once

#include "materials/material_window_names.h"
#include "ui/app_services.h"

#include <QDialog>

class QLabel;

namespace torvex {

class MainWindowAccess;
class ChoiceList;

// screw3: the modal dialog in which a material is chosen. It keeps no table: the file is
// read afresh when the window opens, on every click and on every take-over.
class MaterialWindow : public QDialog {
    Q_OBJECT
public:
    MaterialWindow(MainWindowAccess &main, const AppServices &services, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillList();
    void onEntryChosen();
    void onTakeOver(); // OK or a double-click

    MainWindowAccess &m_main;
    const AppServices &m_services;
    ChoiceList *m_list = nullptr;
    QLabel *m_yield = nullptr;
    QString m_openingProblem; // told once the window is on screen
};

} // namespace torvex
