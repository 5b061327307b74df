#pragma once

#include "model/UConvertSessionObjectFactory.h"

// The session factory of this program: database tables and queries into
// database tables. Fills the class tables and registers the options
// classes they name; the window's classes register when the window is
// built, so every unattended use works without them.
class TDBToDBSessionObjectFactory : public TConvertSessionObjectFactory {
public:
    TDBToDBSessionObjectFactory(TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory,
                                bool ownClassesOnly = false);

    std::string ClassName() const override { return "TDBToDBSessionObjectFactory"; }

    void RegisterClassNames() override;
    std::unique_ptr<TConvertSessionObjectFactory> NewFactoryOver(TDBObjectFactory& sourceFactory,
                                                                 TDBObjectFactory& targetFactory) const override;
    // Only "TableSet" has columns of a many-to-many map.
    std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const std::string& sourceType, std::vector<TItemMapItem>& items) override;
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const std::string& destType,
                                                                           std::vector<TItemMapItem>& items) override;
    bool FieldMapShowsExtraColumn() const override { return false; }
};
