/*
 * Fills the class tables of a database-to-database session factory from fixed rows, each naming
 * one type's class for every role in its side's role list, by position. The source rows cover
 * tables and queries, with "_Origin" variants that have no set-choice classes; the destination
 * rows cover tables only. Only the options classes are registered here, each creator bound to the
 * source or target database factory. Many-to-many column options are built only for "TableSet".
 */
#include "model/UDBToDBSessionObjectFactory.h"

#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableItemMapDestColumnOptions.h"
#include "model/UTableItemMapSourceColumnOptions.h"
#include "model/UTableSourceOptions.h"
#include "util/UExceptions.h"

namespace {

// Classes must have as many entries as the side's role list has roles, since fill indexes it by
// role position.
struct TRow {
    const char* Type;
    // One class name per role of the side's role list; empty for none.
    std::vector<const char*> Classes;
};

const std::vector<std::string> SourceRoles = {"SourceUIPackage",        "SourceOptions",
                                              "SourceController",       "SourceSetChoiceUIPackage",
                                              "SourceSetChoiceOptions", "SourceSetChoiceController"};
const std::vector<std::string> DestRoles = {"DestUIPackage",         "DestOptions",
                                            "DestController",        "DestSetContainUIPackage",
                                            "DestSetContainOptions", "DestSetContainController"};

// Of these rows, only "Table" names set-choice classes.
const std::vector<TRow> SourceRows = {
    {"Table_Origin", {"TableSourceUIPackage", "TableSourceOptions", "TableSourceController", "", "", ""}},
    {"Query_Origin", {"QuerySourceUIPackage", "QuerySourceOptions", "QuerySourceController", "", "", ""}},
    {"Table",
     {"ShowDataSourceUIPackage", "TableSourceOptions", "ShowDataSourceController", "SchemaChoiceUIPackage",
      "SchemaChoiceOptions", "SchemaChoiceController"}},
    {"Query", {"ShowDataSourceUIPackage", "QuerySourceOptions", "ShowDataSourceController", "", "", ""}},
};

const std::vector<TRow> DestRows = {
    {"Table",
     {"TableDestUIPackage", "TableDestOptions", "TableDestController", "SchemaContainUIPackage", "SchemaContainOptions",
      "SchemaContainController"}},
};

} // namespace

TDBToDBSessionObjectFactory::TDBToDBSessionObjectFactory(TDBObjectFactory& sourceFactory,
                                                         TDBObjectFactory& targetFactory, bool ownClassesOnly)
    : TConvertSessionObjectFactory(sourceFactory, targetFactory, ownClassesOnly)
{
    // Called here rather than in the base constructor, so that this class's RegisterClassNames
    // override is the one that runs.
    Initialize();
}

std::unique_ptr<TConvertSessionObjectFactory>
TDBToDBSessionObjectFactory::NewFactoryOver(TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory) const
{
    // Always passes ownClassesOnly, so the new factory's creators stay out of the process registry
    // and make options over the database factories given here.
    return std::make_unique<TDBToDBSessionObjectFactory>(sourceFactory, targetFactory, true);
}

void TDBToDBSessionObjectFactory::RegisterClassNames()
{
    auto fill = [](TClassTable& table, const std::vector<std::string>& roles, const std::vector<TRow>& rows) {
        for (const TRow& row : rows)
            for (std::size_t r = 0; r < roles.size(); ++r)
                if (*row.Classes[r])
                    AddClass(table, roles[r], row.Type, row.Classes[r]);
    };
    fill(FSourceClasses, SourceRoles, SourceRows);
    fill(FDestClasses, DestRoles, DestRows);

    // The options classes of the tables; the window's classes are
    // registered by the window.
    TDBObjectFactory* source = &SourceFactory();
    // Each creator below captures one of these addresses, so every options object it makes works
    // on the database factory this factory borrowed at construction.
    TDBObjectFactory* target = &TargetFactory();
    RegisterOptionsClass("TableSourceOptions", [source] { return std::make_unique<TTableSourceOptions>(*source); });
    RegisterOptionsClass("QuerySourceOptions", [source] { return std::make_unique<TQuerySourceOptions>(*source); });
    RegisterOptionsClass("SchemaChoiceOptions", [source] { return std::make_unique<TSchemaChoiceOptions>(*source); });
    RegisterOptionsClass("TableDestOptions", [target] { return std::make_unique<TTableDestOptions>(*target); });
    RegisterOptionsClass("SchemaContainOptions", [target] { return std::make_unique<TSchemaContainOptions>(*target); });
}

std::unique_ptr<TItemMapSourceColumnOptions>
TDBToDBSessionObjectFactory::NewItemMapSourceColumnOptions(const std::string& sourceType,
                                                           std::vector<TItemMapItem>& items)
{
    if (sourceType != "TableSet")
        throw ETabrelayError("TDBToDBSessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: " +
                             sourceType);
    return std::make_unique<TTableItemMapSourceColumnOptions>(items);
}

std::unique_ptr<TItemMapDestColumnOptions>
TDBToDBSessionObjectFactory::NewItemMapDestColumnOptions(const std::string& destType, std::vector<TItemMapItem>& items)
{
    if (destType != "TableSet")
        throw ETabrelayError("TDBToDBSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: " + destType);
    // The destination columns are given both database factories, unlike the source columns, which
    // get only the items.
    return std::make_unique<TTableItemMapDestColumnOptions>(items, SourceFactory(), TargetFactory());
}
