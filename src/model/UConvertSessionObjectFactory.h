#pragma once

#include "model/USessionFileSetting.h"
#include "model/USessionObjectFactory.h"
#include "settings/URttiUtil.h"
#include "util/UStringList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TConvertSession;
class TConvertTypeOptions;
class TDBObjectFactory;
class TDestOptions;
class TDestSetContainOptions;
class TDestSetOptions;
class TItemMapDestColumnOptions;
class TItemMapOptions;
class TItemMapSourceColumnOptions;
class TSourceOptions;
class TSourceSetChoiceOptions;
class TSourceSetOptions;
struct TItemMapItem;

// Decides from a convert type which options classes make up a session and
// how its file is named and kept. The options classes are found by name in
// two per-type tables (source side, destination side); a descendant fills
// them in RegisterClassNames. Descendants call Initialize from their
// constructor, so that their overrides fill the tables.
class TConvertSessionObjectFactory : public TSessionObjectFactory {
public:
    // The source and target sides' database factories, borrowed: the
    // options made here work on them.
    // ownClassesOnly: the options classes stay with this factory and are
    // not made known to the process (a factory over a parallel unit's own
    // connections lives shorter than the process).
    TConvertSessionObjectFactory(TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory,
                                 bool ownClassesOnly = false);
    ~TConvertSessionObjectFactory() override;

    std::string ClassName() const override { return "TConvertSessionObjectFactory"; }

    // The extension (with its point) is one of the four exactly, letter
    // case included.
    bool IsSessionFile(const std::string& fileName) const override;
    std::unique_ptr<TTaskSession> LoadSession(const TSessionFileReader& file) override;
    // The convert type from the file, else from its extension; then a new
    // session of that type loads the file. Without refresh the session
    // holds the saved settings alone and needs no database.
    std::unique_ptr<TConvertSession> LoadConvertSession(const std::string& fileName, bool refresh = true);
    std::unique_ptr<TConvertSession> LoadConvertSession(const TSessionFileReader& file, bool refresh = true);

    virtual void RegisterClassNames() {}
    virtual std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const std::string& sourceType, std::vector<TItemMapItem>& items) = 0;
    virtual std::unique_ptr<TItemMapDestColumnOptions>
    NewItemMapDestColumnOptions(const std::string& destType, std::vector<TItemMapItem>& items) = 0;
    // A factory of the same kind over other database factories, which it
    // borrows, for a session that works on other connections.
    virtual std::unique_ptr<TConvertSessionObjectFactory> NewFactoryOver(TDBObjectFactory& sourceFactory,
                                                                         TDBObjectFactory& targetFactory) const = 0;
    // Whether the field-map view shows its fifth column.
    virtual bool FieldMapShowsExtraColumn() const { return true; }

    // Class names by type and role; unknown roles and types raise.
    std::string GetSourceTypeClass(const std::string& type, const std::string& role) const;
    std::string GetDestTypeClass(const std::string& type, const std::string& role) const;
    // A session of the options' type (a copy of the options is taken),
    // with the kind's file settings.
    std::unique_ptr<TConvertSession> NewSession(const TConvertTypeOptions& options);

    // By set type (see the session's composition).
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions& options);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions& options);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions& options);

    // Through the class tables.
    std::unique_ptr<TSourceOptions> NewSourceOptions(const std::string& type);
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const std::string& type);
    std::unique_ptr<TDestOptions> NewDestOptions(const std::string& type);
    std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const std::string& type);

    TDBObjectFactory& SourceFactory() const { return FSourceFactory; }
    TDBObjectFactory& TargetFactory() const { return FTargetFactory; }

protected:
    using TClassTable = std::map<std::string, TStringList>; // role -> "type=class name"

    void Initialize();
    // Adds the type's class for the role to a table.
    static void AddClass(TClassTable& table, const std::string& role, const std::string& type,
                         const std::string& className);
    // Registers a class name N under "UN.TN" with the class registry and
    // with this factory, which makes it bound to its own database factories.
    void RegisterOptionsClass(const std::string& className, TRttiUtil::TFactory create);

    TStringList FFormClasses;
    TClassTable FSourceClasses;
    TClassTable FDestClasses;

private:
    std::unique_ptr<TObject> CreateByName(const std::string& className) const;
    template <class T> std::unique_ptr<T> CreateAs(const std::string& className, const std::string& expected) const;
    [[noreturn]] void RaiseSetType(const std::string& operation, const TConvertTypeOptions& options) const;

    TDBObjectFactory& FSourceFactory;
    TDBObjectFactory& FTargetFactory;
    bool FOwnClassesOnly;
    std::map<std::string, TRttiUtil::TFactory> FCreators; // lower-cased qualified name
};
