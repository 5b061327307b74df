#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <memory>
#include <string>

class QTableView;
class TConnection;
class TQuery;

// The rows of an open query for a grid, read in blocks of BlockRows as the
// grid asks for more (canFetchMore/fetchMore): a streaming query is never
// read further than the rows shown need.
class TQueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int BlockRows = 50;
    // A cell shows at most this many characters of its value: one large text
    // or binary value must not stall the grid. The whole value is under
    // FullTextRole.
    static constexpr qsizetype MaxCellChars = 4000;
    static constexpr int FullTextRole = Qt::UserRole;

    // Wider columns are cut to this many pixels.
    static constexpr int MaxColumnWidth = 200;

    explicit TQueryTableModel(QObject* parent = nullptr);

    // A query that streams its rows in this model's blocks, so memory stays
    // flat whatever the size of the result; not yet run.
    static std::unique_ptr<TQuery> NewStreamingQuery(TConnection& connection, const std::string& sql);
    // Sizes the grid's columns to their contents, none wider than MaxColumnWidth.
    static void FitColumns(QTableView& grid);

    // Borrowed and open, or nullptr for an empty grid; the first block is
    // read at once.
    void SetQuery(TQuery* query);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Large text, or bytes (shown as upper-case hexadecimal): a value for a
    // viewer rather than a cell.
    bool IsLargeColumn(int column) const { return FLargeColumns.value(column); }
    // Reads the rest of the result.
    void FetchAll();
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void ReadBlock();

    TQuery* FQuery = nullptr;
    // Set when reading failed (reported once).
    bool FFailed = false;
    QStringList FHeaders;
    QList<bool> FLargeColumns;
    QList<QStringList> FRows;
};
