// The window «Карточки»: the settings of a class set on the left, a live
// preview of the sheet on the right, print, PDF, ODT and DOCX, and a series
// of its equations for «Тренажёр».
#pragma once

#include "latest_result.h"
#include "sheet_model.h"

#include <QMainWindow>
#include <QString>
#include <QTextDocument>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QUrl;

namespace tamvel::practice {

// The sheet of some settings with its key, or why none can be made.
struct MadeSheet {
    std::optional<worksheet::Sheet> sheet;
    worksheet::Key key;
    QString refusal;
};

// A sheet made for the preview away from the window's thread, with the
// preview's document, which belongs to no thread until the window takes it.
struct CardsPreview {
    worksheet::Settings settings;
    MadeSheet made;
    std::unique_ptr<QTextDocument> document;
};

class CardsWindow : public QMainWindow {
    Q_OBJECT
public:
    // `analyse` opens one task's equation in «Разбор»; without it the
    // preview's equations are not links.
    using Analyse = std::function<void(const worksheet::Task &)>;
    explicit CardsWindow(Analyse analyse = {}, QWidget *parent = nullptr);

    // The settings as the controls show them; the controls set from settings.
    worksheet::Settings FormSettings() const;
    void ApplySettings(const worksheet::Settings &settings);

    // The sheet the preview shows, or nothing while the settings are refused.
    const std::optional<worksheet::Sheet> &CurrentSheet() const { return sheet_; }
    // Makes the sheet now instead of after the pause that lets typing go on.
    // The preview is made away from the window's thread and shown a moment
    // later; PreviewShown tells when.
    void RefreshNow();
    // The preview shows the settings in the form now: no pause is running
    // and nothing is being made.
    bool UpToDate() const { return !pause_.isActive() && !job_.Pending(); }

    // Prints on a printer already set up (the print dialog's work).
    void PrintOn(QPrinter &printer);

    QLineEdit *titleField;
    QSpinBox *variantsBox;
    std::array<QSpinBox *, worksheet::kAllKinds.size()> kindCounts{};
    QSpinBox *rootsFrom;
    QSpinBox *rootsTo;
    QSpinBox *leadingFrom;
    QSpinBox *leadingTo;
    QCheckBox *negativeBox;
    QLineEdit *seedField;
    QPushButton *newSeedButton;
    QCheckBox *keyBox;
    QCheckBox *workingBox;
    QLabel *problem;
    QTextBrowser *preview;
    QPushButton *printButton;
    QPushButton *pdfButton;
    QPushButton *odtButton;
    QPushButton *docxButton;
    QAction *printAction;
    QAction *pdfAction;
    QAction *odtAction;
    QAction *docxAction;
    QAction *seriesAction;

Q_SIGNALS:
    // A sheet made from the settings is in the preview, or the reason why
    // none could be made is shown.
    void PreviewShown();

private:
    void BuildControls();
    void BuildMenus();
    void Connect();

    void SettingsChanged();
    void Refresh();
    void ShowPreview(CardsPreview preview);
    MadeSheet SheetNow();
    void NewSeed();
    void Print();
    void SavePdf();
    void SaveOdt();
    void SaveDocx();
    void SaveSeries();
    void SaveAs(const QString &proposed, const QString &filter,
                const std::function<void(const worksheet::Sheet &, const worksheet::Key &, const QString &)> &write);
    void LinkClicked(const QUrl &link);
    void PreviewMenu(const QPoint &position);

    void Remember(const worksheet::Settings &settings) const;
    std::optional<worksheet::Settings> Remembered() const;

    Analyse analyse_;
    QTimer pause_;
    bool applying_ = false;
    std::optional<worksheet::Sheet> sheet_;
    worksheet::Key key_;
    LatestResult<CardsPreview> job_;
    QString seriesFolder_; // where the last series went
};

// The program's cards window, whose equations open in «Разбор»; deleted when
// closed.
QWidget *MakeCardsWindow();

} // namespace tamvel::practice
