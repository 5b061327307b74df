#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A file name field with a browse button beside it.
class TFileNameEdit : public QWidget {
    Q_OBJECT
public:
    enum class TBrowse { Open, Save };

    // `name` is the field's object name; its browse button is `name` + "Browse".
    TFileNameEdit(const QString& name, const QString& accessibleName, TBrowse browse, QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return FEdit; }

    // The file dialog's filter ("Shell scripts (*.sh)") and the suffix a
    // chosen name without one gets ("sh").
    QString Filter;
    QString DefaultSuffix;

signals:
    // A file was chosen with the browse button (the field holds it already).
    void Browsed(const QString& fileName);

private:
    void BrowseClick();

    QLineEdit* FEdit;
    QToolButton* FBrowse;
    TBrowse FMode;
};
