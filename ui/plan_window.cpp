#include "ui/plan_window.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/runtime_error.h"
#include "ui/attack_window.h"
#include "ui/attack_window_controls.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"
#include "ui/messages.h"

namespace quillmor {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A cell that shows a number or a word, right-aligned as numbers are read down a column.
QTableWidgetItem* Cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

// Rows of the table shown at once; the rest scroll.
constexpr int ShownRows = 16;
// The narrowest the window gets, so that the line above the table wraps in a few lines.
constexpr int LeastWidth = 380;

}  // namespace

PlanWindow::PlanWindow(MainWindow& mainWindow, SharedTotalAttack& sharedTotalAttack)
    : mainWindow_(mainWindow), sharedTotalAttack_(sharedTotalAttack) {
    setObjectName(QStringLiteral("planWindow"));
    setWindowTitle(QStringLiteral("План атаки"));
    // A dialog frame with only a close box, kept off the taskbar, and no owner, as the attack
    // window: the main window stays usable beside it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::LeftToRight);
    setFont(Look::DialogFont());

    TitleCaption = new QLabel(this);
    TitleCaption->setObjectName(QStringLiteral("titleCaption"));
    TitleCaption->setWordWrap(true);
    TitleCaption->setTextFormat(Qt::PlainText);

    PlanTable = new QTableWidget(this);
    PlanTable->setObjectName(QStringLiteral("planTable"));
    PlanTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlanTable->setSelectionMode(QAbstractItemView::SingleSelection);
    PlanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlanTable->setTabKeyNavigation(false);
    PlanTable->setWordWrap(false);
    PlanTable->verticalHeader()->hide();
    // Rows as close as lines of text, as in a list.
    PlanTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    PlanTable->horizontalHeader()->setHighlightSections(false);
    PlanTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlanTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    NoteCaption = new QLabel(this);
    NoteCaption->setObjectName(QStringLiteral("noteCaption"));
    NoteCaption->setWordWrap(true);
    NoteCaption->setTextFormat(Qt::PlainText);
    // Room for two lines, so that a note does not move the table.
    NoteCaption->setMinimumHeight(2 * fontMetrics().lineSpacing());

    TakeButton = new QPushButton(QStringLiteral("Взять"), this);
    TakeButton->setObjectName(QStringLiteral("takeButton"));
    TakeButton->setAccessibleName(QStringLiteral("Взять выбранную строку"));
    // Enter presses it when it has the focus, as the other windows' buttons.
    TakeButton->setAutoDefault(true);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(NoteCaption, 1);
    buttonRow->addWidget(TakeButton, 0, Qt::AlignRight | Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addWidget(TitleCaption);
    column->addWidget(PlanTable, 1);
    column->addLayout(buttonRow);
    setTabOrder(PlanTable, TakeButton);

    connect(TakeButton, &QPushButton::clicked, this, &PlanWindow::TakeClicked);
    // A double click, or Enter on the current row (and a single click where the desktop
    // activates items so).
    connect(PlanTable, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { RowChosen(index.row()); });
}

PlanWindow::Inputs PlanWindow::TypedInputs() const {
    Inputs inputs;
    inputs.planet = mainWindow_.PlanetOption->isChecked();
    inputs.diameterText = mainWindow_.DiameterBox->text();
    // Before its first use the attack window's boxes hold their start texts.
    if (const AttackWindow* attackWindow = ExistingAttackWindow()) {
        inputs.fleet.AdmiralLevelText = attackWindow->AdmiralLevelBox->text().toStdString();
        inputs.fleet.WeaponsTechText = attackWindow->WeaponsTechBox->text().toStdString();
        inputs.fleet.ExperienceText = attackWindow->ExperienceBox->text().toStdString();
        inputs.fleet.SnzMode = attackWindow->SnzOption->isChecked();
        inputs.fleet.TosMode = attackWindow->TosOption->isChecked();
    } else {
        namespace controls = AttackWindowControls;
        inputs.fleet.AdmiralLevelText = controls::AdmiralLevelBox.text;
        inputs.fleet.WeaponsTechText = controls::WeaponsTechBox.text;
        inputs.fleet.ExperienceText = controls::ExperienceBox.text;
        inputs.fleet.SnzMode = controls::SnzOption.start == ControlStart::Selected;
        inputs.fleet.TosMode = controls::TosOption.start == ControlStart::Selected;
    }
    return inputs;
}

void PlanWindow::ShowPlanOfTypedTexts() {
    inputs_ = TypedInputs();
    moonRows_.clear();
    planetRows_.clear();
    NoteCaption->clear();
    const std::string diameter = inputs_.diameterText.toStdString();
    try {
        if (inputs_.planet) {
            planetRows_ = PlanPlanet(diameter, &inputs_.fleet, Messages::LocaleNumberFormat());
            ShowPlanetRows(planetRows_);
        } else {
            moonRows_ = PlanMoon(diameter, Messages::LocaleNumberFormat());
            ShowMoonRows(moonRows_);
        }
    } catch (const PlanError& error) {
        ShowRefusal(error.refusal());
    } catch (const RuntimeError& error) {
        hide();
        // The main window's diameter box, or one of the fleet's boxes in the attack window.
        const bool fleetBox =
            !error.field().empty() && error.field() != MainWindowControls::DiameterBox.name;
        QWidget* window = &mainWindow_;
        if (fleetBox) {
            window = &TheAttackWindow(sharedTotalAttack_);
            window->show();
            window->raise();
            // The focus moves to the failing box as when the window's own button fails: the box
            // it leaves loses its selection, which it would keep in a window not yet active.
            if (auto* left = qobject_cast<QLineEdit*>(window->focusWidget())) left->deselect();
        }
        Messages::ReportError(window, error);
        return;
    }
    show();
    raise();
    activateWindow();
    PlanTable->setFocus(Qt::OtherFocusReason);
}

void PlanWindow::SetTitle(const QString& title) {
    // The title's line break is for a terminal's width: the window wraps it to its own.
    const QString oneLine = QString(title).replace(QLatin1Char('\n'), QLatin1Char(' '));
    TitleCaption->setText(oneLine);
    // A screen reader names the table by what it lists.
    PlanTable->setAccessibleName(oneLine);
}

void PlanWindow::ShowMoonRows(const std::vector<MoonPlanRow>& rows) {
    const PlanWords& words = PlanColumnWords();
    SetTitle(ToQString(PlanTitle(false, inputs_.diameterText.toStdString(), nullptr)));
    PlanTable->clear();
    PlanTable->setColumnCount(3);
    PlanTable->setHorizontalHeaderLabels(
        {ToQString(words.chance), ToQString(words.ships), ToQString(words.loss)});
    PlanTable->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const MoonPlanRow& row = rows[std::size_t(i)];
        PlanTable->setItem(i, 0, Cell(QString::number(row.Chance)));
        PlanTable->setItem(i, 1, Cell(QString::number(row.Ships)));
        PlanTable->setItem(i, 2, Cell(QString::number(row.Loss)));
    }
    ShowTable();
}

void PlanWindow::ShowPlanetRows(const std::vector<PlanetPlanRow>& rows) {
    const PlanWords& words = PlanColumnWords();
    const AttackWindowState& fleet = inputs_.fleet;
    const PlanFleetTexts described{fleet.TosMode, fleet.AdmiralLevelText, fleet.WeaponsTechText,
                                   fleet.ExperienceText};
    SetTitle(ToQString(PlanTitle(true, inputs_.diameterText.toStdString(), &described)));
    PlanTable->clear();
    PlanTable->setColumnCount(7);
    PlanTable->setHorizontalHeaderLabels(
        {ToQString(words.chance), ToQString(words.attack), ToQString(words.loss),
         ToQString(PlanFleetShipsWord(fleet.TosMode)), ToQString(words.fleetAttack),
         ToQString(words.fleetChance), ToQString(words.fleetLoss)});
    PlanTable->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const PlanetPlanRow& row = rows[std::size_t(i)];
        PlanTable->setItem(i, 0, Cell(QString::number(row.Chance)));
        PlanTable->setItem(i, 1, Cell(QString::number(row.Attack)));
        PlanTable->setItem(i, 2, Cell(QString::number(row.Loss)));
        if (row.Fleet) {
            PlanTable->setItem(i, 3, Cell(QString::number(row.Fleet->Ships)));
            PlanTable->setItem(i, 4, Cell(QString::number(row.Fleet->TotalAttack)));
            PlanTable->setItem(i, 5, Cell(QString::number(row.Fleet->Chance)));
            PlanTable->setItem(i, 6, Cell(QString::number(row.Fleet->Loss)));
        } else {
            PlanTable->setItem(i, 3, Cell(ToQString(words.outOfReach)));
        }
    }
    ShowTable();
}

void PlanWindow::ShowRefusal(PlanRefusal refusal) {
    SetTitle(ToQString(PlanRefusalText(refusal)));
    PlanTable->clear();
    PlanTable->setRowCount(0);
    PlanTable->setColumnCount(0);
    PlanTable->hide();
    TakeButton->setEnabled(false);
    setFixedWidth(LeastWidth);
    adjustSize();
}

void PlanWindow::ShowTable() {
    PlanTable->show();
    TakeButton->setEnabled(true);
    PlanTable->resizeColumnsToContents();
    PlanTable->setCurrentCell(0, 0);
    PlanTable->scrollToTop();
    // The table as high as ShownRows rows and at least as wide as its columns; the columns
    // share what the window has beyond that.
    const int frame = 2 * PlanTable->frameWidth();
    PlanTable->setFixedHeight(PlanTable->horizontalHeader()->height() +
                              ShownRows * PlanTable->verticalHeader()->defaultSectionSize() +
                              frame);
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = PlanTable->verticalScrollBar()->sizeHint().width();
    const int columns = PlanTable->horizontalHeader()->length();
    const int tableWidth =
        std::max(LeastWidth - margins.left() - margins.right(), columns + scrollBar + frame);
    const int spare = tableWidth - (columns + scrollBar + frame);
    for (int column = 0; column < PlanTable->columnCount(); ++column) {
        PlanTable->setColumnWidth(
            column, PlanTable->columnWidth(column) + spare / PlanTable->columnCount());
    }
    PlanTable->setFixedWidth(tableWidth);
    setFixedWidth(tableWidth + margins.left() + margins.right());
    adjustSize();
}

void PlanWindow::TakeClicked() {
    const QModelIndexList selected = PlanTable->selectionModel()->selectedRows();
    if (!selected.isEmpty()) RowChosen(selected.front().row());
}

void PlanWindow::RowChosen(int row) {
    if (row < 0) return;
    if (inputs_.planet && std::size_t(row) < planetRows_.size()) {
        TakePlanetRow(planetRows_[std::size_t(row)]);
    } else if (!inputs_.planet && std::size_t(row) < moonRows_.size()) {
        TakeMoonRow(moonRows_[std::size_t(row)]);
    }
}

void PlanWindow::SelectMode(bool planet) {
    QRadioButton* option = planet ? mainWindow_.PlanetOption : mainWindow_.MoonOption;
    if (!option->isChecked()) option->setChecked(true);
}

void PlanWindow::TakeMoonRow(const MoonPlanRow& row) {
    SelectMode(false);
    mainWindow_.DiameterBox->setText(inputs_.diameterText);
    mainWindow_.ShipCountBox->setText(QString::number(row.Ships));
    // A required chance left in its box would make "Рассчет" ask the other way round.
    mainWindow_.DestructionChanceBox->setText(QString::number(row.Chance));
    NoteCaption->setText(QStringLiteral("В главное окно вписаны диаметр %1, ЗС %2 и шанс %3.")
                             .arg(inputs_.diameterText)
                             .arg(row.Ships)
                             .arg(row.Chance));
}

void PlanWindow::TakePlanetRow(const PlanetPlanRow& row) {
    if (row.Fleet) {
        // The option first: choosing it puts its own levels into the boxes.
        AttackWindow& attackWindow = TheAttackWindow(sharedTotalAttack_);
        const AttackWindowState& fleet = inputs_.fleet;
        (fleet.TosMode ? attackWindow.TosOption : attackWindow.SnzOption)->setChecked(true);
        attackWindow.AdmiralLevelBox->setText(QString::fromStdString(fleet.AdmiralLevelText));
        attackWindow.WeaponsTechBox->setText(QString::fromStdString(fleet.WeaponsTechText));
        attackWindow.ExperienceBox->setText(QString::fromStdString(fleet.ExperienceText));
        attackWindow.ShipCountBox->setText(QString::number(row.Fleet->Ships));
        SelectMode(true);
        mainWindow_.DiameterBox->setText(inputs_.diameterText);
        attackWindow.show();
        attackWindow.raise();
        NoteCaption->setText(
            QStringLiteral("Флот вписан в окно «%1»: нажмите там «%2», затем «%3».")
                .arg(attackWindow.windowTitle(), attackWindow.ComputeButton->text(),
                     mainWindow_.CalculateButton->text()));
        return;
    }
    // "Рассчет" takes a total attack above 0 from the attack window over a typed one.
    if (sharedTotalAttack_.TotalAttack > 0) {
        NoteCaption->setText(QStringLiteral("Ничего не вписано: этого шанса флоту не достичь, а "
                                            "вписанную атаку заменила бы суммарная атака %1, "
                                            "посчитанная в окне атаки.")
                                 .arg(sharedTotalAttack_.TotalAttack));
        return;
    }
    SelectMode(true);
    mainWindow_.DiameterBox->setText(inputs_.diameterText);
    mainWindow_.ShipCountBox->setText(QString::number(row.Attack));
    NoteCaption->setText(
        QStringLiteral("Флоту этого шанса не достичь: в главное окно вписана атака %1.")
            .arg(row.Attack));
}

}  // namespace quillmor
