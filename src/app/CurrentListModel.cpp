/*
 * Shows the current list as a four-column table, reading each cell from the list when asked and
 * decoding it from GBK. The model is the list's observer for its whole lifetime. Each notice
 * updates rows_ and the per-row results_ between Qt's begin and end calls, so the view never sees
 * a row it was not told of. Text from setResultCell takes the place of the Note cell until that
 * row is rewritten or the list is reset.
 */
#include "app/CurrentListModel.h"

#include "app/DefaultMarkDelegate.h"
#include "data/CurrentList.h"
#include "ui/GbkText.h"

namespace vellicor {

namespace {

// Headings indexed by Column, as UTF-8 literals that headerData converts.
const char* const kHeadings[CurrentListModel::ColumnCount] = {"名称", "时区", "地址", "连接时间"};

} // namespace

// rows_ is declared before results_, so results_ is sized from the count rows_ has just taken.
CurrentListModel::CurrentListModel(CurrentList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(list.count()),
      results_(static_cast<std::size_t>(rows_)) {
    list_.setObserver(this);
}

CurrentListModel::~CurrentListModel() {
    // Unhooks the model so that the list never calls a destroyed model.
    list_.setObserver(nullptr);
}

int CurrentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int CurrentListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString CurrentListModel::caption(int row) const {
    QString text = fromGbk(list_.record(row).Name.view());
    // DefaultMarkDelegate keeps this mark in sight when the name is elided.
    if (row == list_.defaultIndex())
        text += defaultMark();
    return text;
}

QVariant CurrentListModel::data(const QModelIndex& index, int role) const {
    // rows_ is what the view was last told, so a row the list holds but has not yet announced is
    // refused here.
    if (!index.isValid() || index.row() >= rows_ || role != Qt::DisplayRole)
        return {};
    const int row = index.row();
    const CurrentGateway& rec = list_.record(row);
    switch (index.column()) {
    case NameColumn:
        return caption(row);
    case TimeZoneColumn:
        return fromGbk(rec.TimeZone.view());
    case AddressColumn:
        return fromGbk(rec.Address.view());
    case ResultColumn:
        // With no test text, row 2 shows its Note. After setResultCell(2, "12 ms") it shows "12
        // ms". An empty text stores an empty string, so the cell is blank rather than showing the
        // Note.
        return results_[static_cast<std::size_t>(row)].value_or(fromGbk(rec.Note.view()));
    default:
        return {};
    }
}

QVariant CurrentListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kHeadings[section]);
}

void CurrentListModel::setResultCell(int row, const std::string& text) {
    if (row < 0 || row >= rows_)
        return;
    results_[static_cast<std::size_t>(row)] = QString::fromUtf8(text);
    const QModelIndex cell = index(row, ResultColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

// A list read anew shows no test results: its records' Notes are empty.
void CurrentListModel::rowsReset() {
    beginResetModel();
    rows_ = list_.count();
    results_.assign(static_cast<std::size_t>(rows_), QString());
    endResetModel();
}

// A new row's connection-time cell starts empty.
void CurrentListModel::rowsAppended(int count) {
    if (count <= 0)
        return;
    // New rows go after the last known row: with rows_ 5 and count 2, rows 5 and 6 are announced.
    beginInsertRows({}, rows_, rows_ + count - 1);
    rows_ += count;
    results_.resize(static_cast<std::size_t>(rows_), QString());
    endInsertRows();
}

void CurrentListModel::rowsRemoved(std::span<const int> rows) {
    // Going from the last index to the first means that, for ascending indices, each removal
    // leaves the indices still to come unshifted.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < 0 || *row >= rows_)
            continue;
        beginRemoveRows({}, *row, *row);
        results_.erase(results_.begin() + *row);
        --rows_;
        endRemoveRows();
    }
}

void CurrentListModel::rowsChanged(int first, int last) {
    // A range that reaches outside the known rows is dropped whole, not clamped.
    if (first > last || first < 0 || last >= rows_)
        return;
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::DisplayRole});
}

void CurrentListModel::rowsRewritten(int first, int last) {
    // Clears the test text of the rewritten rows, within the known rows, so that they show their
    // Note again. It then repaints them.
    for (int row = std::max(first, 0); row <= last && row < rows_; ++row)
        results_[static_cast<std::size_t>(row)].reset();
    rowsChanged(first, last);
}

} // namespace vellicor
