#pragma once

#include "data/RowsObserver.h"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vellicor {

class CurrentList;

// The current list as the rows of ListView1: name (with the default mark on the default
// gateway), time zone, address and connection time. The list tells the model of each change.
// The connection-time cell shows the record's Note, except where a running or stopped test
// has written its own text.
class CurrentListModel : public QAbstractTableModel, private RowsObserver {
public:
    enum Column { NameColumn, TimeZoneColumn, AddressColumn, ResultColumn, ColumnCount };

    explicit CurrentListModel(CurrentList& list, QObject* parent = nullptr);
    ~CurrentListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A test's text in the row's connection-time cell, UTF-8; empty text empties the cell.
    void setResultCell(int row, const std::string& text);

private:
    void rowsReset() override;
    void rowsAppended(int count) override;
    void rowsRemoved(std::span<const int> rows) override;
    void rowsChanged(int first, int last) override;
    void rowsRewritten(int first, int last) override;

    QString caption(int row) const;

    CurrentList& list_;
    int rows_ = 0; // as the view last learnt it
    // Per row, the cell a test wrote; none: the record's Note.
    std::vector<std::optional<QString>> results_;
};

} // namespace vellicor
