/*
 * Builds convert sessions and their options objects from a convert type. Loading takes the type
 * from the file's detected section, else from its file name through TSessionKinds; NewSession then
 * clones the options and the session loads the file. Options objects are found by class name in
 * FSourceClasses and FDestClasses, which a descendant fills in RegisterClassNames through
 * Initialize, and CreateByName tries this factory's own creators before the process class
 * registry. The set type of the options decides whether single-item or set options are built, and
 * which item-map options.
 */
#include "model/UConvertSessionObjectFactory.h"

#include "model/U1ItemDestSetOptions.h"
#include "model/U1ItemSourceSetOptions.h"
#include "model/U1To1ItemMapOptions.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDestOptions.h"
#include "model/UDestSetContainOptions.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNTo1ItemMapOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USessionFile.h"
#include "model/USessionFileReader.h"
#include "model/USessionKinds.h"
#include "model/USourceOptions.h"
#include "model/USourceSetChoiceOptions.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

namespace {

// Maps a bare name N to "UN.TN", so "TableSourceOptions" gives
// "UTableSourceOptions.TTableSourceOptions"; registration and creation both go through it, so
// their keys agree.
std::string QualifiedName(const std::string& className)
{
    return "U" + className + ".T" + className;
}

// Looks up the role first, then the type within that role's list. An unknown role raises
// "TryGetValue False" and an empty class name raises "Result Empty", each naming the Source or
// Dest getter and the type/role pair.
std::string TypeClass(const std::map<std::string, TStringList>& table, const std::string& type, const std::string& role,
                      const std::string& what)
{
    const std::string context = "TConvertSessionObjectFactory.Get" + what + "TypeClass ";
    const std::string subject = " Error " + what + "Type/ClassType: " + type + "/" + role;
    auto list = table.find(role);
    if (list == table.end())
        throw ETabrelayError(context + "TryGetValue False" + subject);
    // Text files of either separator share one set of classes.
    const std::string key = (type == "Csv" || type == "Tsv") ? "Txt" : type;
    std::string name = list->second.Values(key);
    if (name.empty())
        throw ETabrelayError(context + "Result Empty" + subject);
    return name;
}

// A hand-written type that names no kind would otherwise end in a lookup
// of internal classes.
void RequireKnownConvertType(const TSessionFileReader& file)
{
    // A file without a known section has no ConvertType to check; ReadFromSessionFile also finds
    // nothing there, and the type then comes from the extension.
    const std::string section = DetectSection(file.Ini());
    if (section.empty())
        return;
    const std::string type = file.InSection(section).ReadString("ConvertType");
    std::string kinds;
    // Returns as soon as any kind matches; otherwise collects every kind's ConvertType into a
    // comma-separated list for the message.
    for (const auto& kind : TSessionKinds::All()) {
        if (kind.ConvertType == type)
            return;
        kinds += (kinds.empty() ? "" : ", ") + kind.ConvertType;
    }
    // An empty ConvertType passes, so a file that gives only SourceType and DestType still loads.
    if (!type.empty())
        throw ETabrelayError("ConvertType=" + type + " in section [" + section + "] of " + file.FileName() +
                             " is not a kind of session; the kinds are " + kinds + ".");
}

} // namespace

// Keeps references only; the class tables stay empty until the descendant's constructor calls
// Initialize.
TConvertSessionObjectFactory::TConvertSessionObjectFactory(TDBObjectFactory& sourceFactory,
                                                           TDBObjectFactory& targetFactory, bool ownClassesOnly)
    : FSourceFactory(sourceFactory), FTargetFactory(targetFactory), FOwnClassesOnly(ownClassesOnly)
{
}

TConvertSessionObjectFactory::~TConvertSessionObjectFactory() = default;

// Called from this class's own constructor, the virtual call would reach the empty base
// RegisterClassNames instead of the override.
void TConvertSessionObjectFactory::Initialize()
{
    RegisterClassNames();
}

void TConvertSessionObjectFactory::AddClass(TClassTable& table, const std::string& role, const std::string& type,
                                            const std::string& className)
{
    // operator[] creates the role's list the first time the role is used.
    table[role].SetValue(type, className);
}

void TConvertSessionObjectFactory::RegisterOptionsClass(const std::string& className, TRttiUtil::TFactory create)
{
    const std::string qualified = QualifiedName(className);
    // With FOwnClassesOnly set, the creator goes only into FCreators, so the process registry
    // keeps no creator that captures this factory's database factories.
    if (!FOwnClassesOnly)
        TRttiUtil::RegisterClass(qualified, create);
    // Always recorded, and keyed in lower case, so CreateByName finds this factory's creator
    // whatever the letter case of the name it is given.
    FCreators[LowerCase(qualified)] = std::move(create);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::CreateByName(const std::string& className) const
{
    const std::string qualified = QualifiedName(className);
    // The factory's own creators first: the class registry keeps the one
    // of the factory registered last, which may work on other databases.
    auto own = FCreators.find(LowerCase(qualified));
    if (own != FCreators.end())
        return own->second();
    // Names this factory did not register come from the process class registry.
    return TRttiUtil::CreateObject(qualified);
}

template <class T>
std::unique_ptr<T> TConvertSessionObjectFactory::CreateAs(const std::string& className,
                                                          const std::string& expected) const
{
    std::unique_ptr<TObject> obj = CreateByName(className);
    // Ownership moves to the typed pointer only when the dynamic type matches; otherwise obj still
    // owns the object and frees it as the exception unwinds, and the message names its real class.
    if (dynamic_cast<T*>(obj.get()))
        return std::unique_ptr<T>(static_cast<T*>(obj.release()));
    throw ETabrelayError("Cast Error: TObject to " + expected + ", Real type: " + obj->ClassName());
}

std::string TConvertSessionObjectFactory::GetSourceTypeClass(const std::string& type, const std::string& role) const
{
    return TypeClass(FSourceClasses, type, role, "Source");
}

std::string TConvertSessionObjectFactory::GetDestTypeClass(const std::string& type, const std::string& role) const
{
    return TypeClass(FDestClasses, type, role, "Dest");
}

bool TConvertSessionObjectFactory::IsSessionFile(const std::string& fileName) const
{
    return TSessionKinds::IsSessionFile(fileName);
}

std::unique_ptr<TTaskSession> TConvertSessionObjectFactory::LoadSession(const TSessionFileReader& file)
{
    return LoadConvertSession(file);
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::LoadConvertSession(const std::string& fileName,
                                                                                  bool refresh)
{
    TSessionFile::RequireReadable(fileName);
    return LoadConvertSession(TSessionFileReader(fileName, std::string()), refresh);
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::LoadConvertSession(const TSessionFileReader& file,
                                                                                  bool refresh)
{
    // Runs before the options are read, so an unknown ConvertType raises with the list of kinds
    // rather than failing later in a class-table lookup.
    RequireKnownConvertType(file);
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::ReadFromSessionFile(file);
    // nullptr means no known section, or an empty SourceType or DestType; the type then comes from
    // the file name.
    if (!options) {
        const std::string type = TSessionKinds::TypeFromFileName(file.FileName());
        // Without this, the user would read about an empty source type.
        if (type.empty())
            throw ETabrelayError("Unknown kind of session file: \"" + file.FileName() +
                                 "\" names no convert type and its extension is not one of " +
                                 TSessionKinds::ExtensionList());
        // Splits the type at its first "To" to get SourceType and DestType.
        options = TConvertTypeOptions::FromConvertType(type);
    }
    std::unique_ptr<TConvertSession> session = NewSession(*options);
    // Set before LoadFromFile so that the load can act on it.
    session->RefreshOnLoad = refresh;
    session->LoadFromFile(file);
    return session;
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(const TConvertTypeOptions& options)
{
    // Clone fills an empty SourceType or DestType from ConvertType before the session takes
    // ownership of the copy.
    auto session = std::make_unique<TConvertSession>(*this, options.Clone());
    session->ApplyFileSetting(TSessionKinds::GetSessionFileSetting(options.ConvertType));
    return session;
}

// Declared [[noreturn]], so the New*Options methods below need no return statement after calling
// it.
void TConvertSessionObjectFactory::RaiseSetType(const std::string& operation, const TConvertTypeOptions& options) const
{
    throw ETabrelayError("TConvertSessionObjectFactory." + operation +
                         " Error ConvertTypeOptions: " + options.DescribeForError());
}

// For 1To1 the whole source type is the item; NTo1 and NToN cut "Set" off the source type
// ("TableSet" gives "Table") and also build set-choice options for that item. An empty set type
// falls through to RaiseSetType.
std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions& options)
{
    const std::string setType = options.GetSetType();
    if (setType == TConvertTypeOptions::SetType1To1)
        return std::make_unique<T1ItemSourceSetOptions>(options.SourceType, NewSourceOptions(options.SourceType));
    if (setType == TConvertTypeOptions::SetTypeNTo1 || setType == TConvertTypeOptions::SetTypeNToN) {
        const std::string item = TConvertTypeOptions::ItemTypeOf(options.SourceType);
        return std::make_unique<TNItemSourceSetOptions>(item, setType, NewSourceOptions(item),
                                                        NewSourceSetChoiceOptions(item));
    }
    RaiseSetType("NewSourceSetOptions", options);
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions& options)
{
    const std::string setType = options.GetSetType();
    // NTo1 writes to a single destination, so it shares the 1To1 branch on the whole DestType;
    // only NToN cuts "Set" and adds contain options.
    if (setType == TConvertTypeOptions::SetType1To1 || setType == TConvertTypeOptions::SetTypeNTo1)
        return std::make_unique<T1ItemDestSetOptions>(options.DestType, NewDestOptions(options.DestType));
    if (setType == TConvertTypeOptions::SetTypeNToN) {
        const std::string item = TConvertTypeOptions::ItemTypeOf(options.DestType);
        return std::make_unique<TNItemDestSetOptions>(item, NewDestOptions(item), NewDestSetContainOptions(item));
    }
    RaiseSetType("NewDestSetOptions", options);
}

std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions& options)
{
    const std::string setType = options.GetSetType();
    if (setType == TConvertTypeOptions::SetType1To1)
        return std::make_unique<T1To1ItemMapOptions>();
    if (setType == TConvertTypeOptions::SetTypeNTo1)
        return std::make_unique<TNTo1ItemMapOptions>();
    if (setType == TConvertTypeOptions::SetTypeNToN) {
        auto map = std::make_unique<TNToNItemMapOptions>();
        // Both column options receive map->Items by reference, so they work on the same item list
        // the map holds; the map is therefore built before them.
        map->SetParts(NewItemMapSourceColumnOptions(options.SourceType, map->Items),
                      NewItemMapDestColumnOptions(options.DestType, map->Items));
        return map;
    }
    RaiseSetType("NewItemMapOptions", options);
}

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const std::string& type)
{
    // The "SourceOptions" role of the source table gives the class name; CreateAs raises if the
    // created object is not a TSourceOptions.
    return CreateAs<TSourceOptions>(GetSourceTypeClass(type, "SourceOptions"), "TSourceOptions");
}

std::unique_ptr<TSourceSetChoiceOptions>
TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const std::string& type)
{
    return CreateAs<TSourceSetChoiceOptions>(GetSourceTypeClass(type, "SourceSetChoiceOptions"),
                                             "TSourceSetChoiceOptions");
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const std::string& type)
{
    return CreateAs<TDestOptions>(GetDestTypeClass(type, "DestOptions"), "TDestOptions");
}

std::unique_ptr<TDestSetContainOptions> TConvertSessionObjectFactory::NewDestSetContainOptions(const std::string& type)
{
    return CreateAs<TDestSetContainOptions>(GetDestTypeClass(type, "DestSetContainOptions"), "TDestSetContainOptions");
}
