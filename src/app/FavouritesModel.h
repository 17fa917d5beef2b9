#pragma once

#include "data/GatewayTables.h"
#include "data/RowsObserver.h"

#include <QAbstractTableModel>

namespace vellicor {

class Favourites;

// One favourites category as the rows of ListView2: name, time zone, address, server type and
// description, each cell's whole text also its tip, since the columns keep their designed
// widths. The favourites tell the model of each change of the category shown.
class FavouritesModel : public QAbstractTableModel, private RowsObserver {
public:
    enum Column {
        NameColumn,
        TimeZoneColumn,
        AddressColumn,
        ServerTypeColumn,
        NoteColumn,
        ColumnCount
    };

    explicit FavouritesModel(QObject* parent = nullptr);
    ~FavouritesModel() override;

    // Shows the category of the favourites, every row anew.
    void show(Favourites& favourites, FavouriteCategory category);
    FavouriteCategory category() const { return category_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void rowsReset() override;
    void rowsAppended(int count) override;
    void rowsRemoved(std::span<const int> rows) override;
    void rowsChanged(int first, int last) override;
    void rowsRewritten(int first, int last) override { rowsChanged(first, last); }

    QString cellText(int row, int column) const;

    Favourites* favourites_ = nullptr;
    FavouriteCategory category_ = fcDomestic;
    int rows_ = 0; // as the view last learnt it
};

} // namespace vellicor
