/*
 * Shows one favourites category as a five-column table whose cells are read from the favourites
 * when asked; each cell's text is also its tooltip. show() moves the observer from the old
 * category to the new one and resets the view, so only the shown category sends change notices.
 * Until show() is called there are no favourites and the model has no rows.
 */
#include "app/FavouritesModel.h"

#include "data/Favourites.h"
#include "favourites/ServerTypeText.h"
#include "ui/GbkText.h"

namespace vellicor {

namespace {

const char* const kHeadings[FavouritesModel::ColumnCount] = {"名称", "时区", "地址", "服务器类型",
                                                             "说明"};

} // namespace

FavouritesModel::FavouritesModel(QObject* parent) : QAbstractTableModel(parent) {}

FavouritesModel::~FavouritesModel() {
    // Unhooks from the category last shown, if show() was ever called.
    if (favourites_)
        favourites_->setObserver(category_, nullptr);
}

void FavouritesModel::show(Favourites& favourites, FavouriteCategory category) {
    // The old category stops calling back before the new one is hooked, because the model keeps
    // only one row count.
    if (favourites_)
        favourites_->setObserver(category_, nullptr);
    favourites_ = &favourites;
    category_ = category;
    favourites_->setObserver(category_, this);
    rowsReset();
}

int FavouritesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int FavouritesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString FavouritesModel::cellText(int row, int column) const {
    const GatewayRecord& favourite = favourites_->record(category_, row);
    switch (column) {
    case NameColumn:
        return fromGbk(favourite.Name.view());
    case TimeZoneColumn:
        return fromGbk(favourite.TimeZone.view());
    case AddressColumn:
        return fromGbk(favourite.Address.view());
    case ServerTypeColumn:
        // The server type is a value turned to text by serverTypeText, not a GBK string.
        return serverTypeText(favourite.ServerType);
    case NoteColumn:
        return fromGbk(favourite.Note.view());
    default:
        return {};
    }
}

QVariant FavouritesModel::data(const QModelIndex& index, int role) const {
    // Checks both the count announced to the view and the category's real count, so a view that
    // lags behind a removal never reads past the records.
    if (!favourites_ || !index.isValid() || index.row() >= rows_ ||
        index.row() >= favourites_->count(category_))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant FavouritesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kHeadings[section]);
}

void FavouritesModel::rowsReset() {
    beginResetModel();
    // Before show() there are no favourites, so the view is reset to zero rows.
    rows_ = favourites_ ? favourites_->count(category_) : 0;
    endResetModel();
}

void FavouritesModel::rowsAppended(int count) {
    if (count <= 0)
        return;
    beginInsertRows({}, rows_, rows_ + count - 1);
    rows_ += count;
    endInsertRows();
}

void FavouritesModel::rowsRemoved(std::span<const int> rows) {
    // Going from the last index to the first keeps each later index valid when the indices come in
    // ascending order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < 0 || *row >= rows_)
            continue;
        beginRemoveRows({}, *row, *row);
        --rows_;
        endRemoveRows();
    }
}

void FavouritesModel::rowsChanged(int first, int last) {
    if (first > last || first < 0 || last >= rows_)
        return;
    // The tooltip role is reported too, since data() gives the same text for it.
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1),
                     {Qt::DisplayRole, Qt::ToolTipRole});
}

} // namespace vellicor
