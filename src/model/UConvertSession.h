#pragma once

#include "model/UTaskSession.h"

#include <memory>
#include <string>
#include <vector>

class TConnection;
class TConvertItem;
class TOptionsConvertItem;
class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TDataConvertModel;
class TDestSetOptions;
class TItemMapOptions;
class TSessionFileReader;
class TSourceSetOptions;
struct TRunSettings;

// One transfer's settings: six options objects, saved into one section of
// one session file. Made by the session object factory, which chooses the
// sets and the item map for the convert type.
class TConvertSession : public TTaskSession {
public:
    // The factory is borrowed (it makes the sets and the item map, and
    // later sessions of the same type); the options are taken over.
    TConvertSession(TConvertSessionObjectFactory& factory, std::unique_ptr<TConvertTypeOptions> convertType);
    ~TConvertSession() override;
    TConvertSession(const TConvertSession&) = delete;
    TConvertSession& operator=(const TConvertSession&) = delete;

    std::string ClassName() const override { return "TConvertSession"; }

    // FileName := path; ".bak" of an existing file; top of the recent list;
    // then the parts, written atomically into a 0600 file.
    void SaveToFile(const std::string& fileName) override;
    // FileName := path; top of the recent list; each part loads and, with
    // RefreshOnLoad, refreshes from the database; an empty convert type is
    // taken from the extension.
    void LoadFromFile(const std::string& fileName) override;
    // The same from a file already read (any section of it).
    void LoadFromFile(const TSessionFileReader& file);
    // Part by part, in order.
    bool IsSame(const TTaskSession& other) const override;
    void SaveParts(const std::string& fileName) override;
    bool IsBlank() const override;
    std::unique_ptr<TTaskSession> NewSessionOfSameType() const override;
    // "From : " + source name + CR LF + "To : " + destination name.
    std::string Description() const override;

    // The run-time side, one unit at a time. Virtual so that a test can
    // stand in for the databases.
    // The number of units (the item map decides).
    virtual int ItemCount() const;
    // Makes unit `index` (0-based) the current one and fills the item.
    virtual void ConfigOne(int index, const TRunSettings& settings);
    // Lets the item map finish the unit (the indexes of a created table).
    virtual void AfterConvertOne(int index);
    // False for a unit whose destination takes the structure only.
    virtual bool CanConvertCurrent();
    // The table names of the current unit.
    virtual std::string SourceItemName() const;
    virtual std::string DestItemName() const;
    // The current source's name, as reports label the unit.
    virtual std::string UnitLabel() const;
    // Takes the parts of a session of the same type (made by a factory over
    // other connections: a unit of a parallel run works on its own), read
    // back as from a session file and refreshed from this one's connections.
    void CopyPartsFrom(TConvertSession& other);
    TConvertSessionObjectFactory& Factory() const { return FFactory; }
    // Which units write into one destination (see TItemMapOptions).
    virtual std::string DestinationKey(int index) const;
    // The source item of unit `index` (see TItemMapOptions).
    virtual std::string ItemName(int index) const;
    // The description of each part to the debug log.
    void LogModels() const;
    // Owned, reused for every unit.
    virtual TConvertItem& Item();
    // The two sides' connections, on which a run holds its transactions.
    TConnection& SourceConnection() const;
    TConnection& TargetConnection() const;

    // Off for work on settings alone (no database connection needed).
    bool RefreshOnLoad = true;

    // The six parts in their fixed order: convert type, source set,
    // destination set, item map, row selection, errors and log.
    const std::vector<std::unique_ptr<TDataConvertModel>>& Models() const { return FModels; }
    TConvertTypeOptions& ConvertTypeOptions() const { return *FConvertType; }
    TSourceSetOptions& SourceSet() const { return *FSourceSet; }
    TDestSetOptions& DestSet() const { return *FDestSet; }
    TItemMapOptions& ItemMap() const { return *FItemMap; }
    TConvertRowsSelectOptions& RowsSelectOptions() const { return *FRowsSelect; }
    TConvertMiscOptions& MiscOptions() const { return *FMisc; }

protected:
    void LoadForCompare(const std::string& fileName) override;

private:
    void LoadParts(const TSessionFileReader& file, bool refresh);
    std::string SectionName() const;

    TConvertSessionObjectFactory& FFactory;
    std::vector<std::unique_ptr<TDataConvertModel>> FModels;
    TConvertTypeOptions* FConvertType;
    TSourceSetOptions* FSourceSet;
    TDestSetOptions* FDestSet;
    TItemMapOptions* FItemMap;
    TConvertRowsSelectOptions* FRowsSelect;
    TConvertMiscOptions* FMisc;
    std::unique_ptr<TOptionsConvertItem> FItem;
};
