/*
 * Tests creating objects by a registered qualified class name. It covers plain creation, creation
 * checked against a base class and lookup that ignores case, plus the error logged and raised for
 * an unknown name or a class of the wrong type.
 */
#include "log/UDebugHelper.h"
#include "settings/URttiUtil.h"

#include <gtest/gtest.h>

namespace {

class TBaseHelper : public TObject {
public:
    std::string ClassName() const override { return "TBaseHelper"; }
};
class TOracleHelper : public TBaseHelper {
public:
    std::string ClassName() const override { return "TOracleHelper"; }
};
class TUnrelated : public TObject {
public:
    std::string ClassName() const override { return "TUnrelated"; }
};

} // namespace

TEST(RttiUtil, CreatesRegisteredClassesByQualifiedName)
{
    // Creating by the registered name gives an object of the registered class, also when it is
    // asked for as its base.
    TRttiUtil::RegisterClass<TOracleHelper>("UOracleHelper.TOracleHelper");
    auto obj = TRttiUtil::CreateObject("UOracleHelper.TOracleHelper");
    EXPECT_EQ(obj->ClassName(), "TOracleHelper");
    auto typed = TRttiUtil::CreateObjectAs<TBaseHelper>("UOracleHelper.TOracleHelper", "TBaseHelper");
    EXPECT_EQ(typed->ClassName(), "TOracleHelper");
}

TEST(RttiUtil, UnknownNameIsLoggedAndRaised)
{
    // The log is cleared so that the search below finds only this test's entry.
    TDebugHelper::ClearDebugLog();
    try {
        TRttiUtil::CreateObject("UNoSuch.TNoSuch");
        FAIL() << "no error";
    } catch (const ETabrelayError& e) {
        EXPECT_STREQ(e.what(), "Can not find class type: UNoSuch.TNoSuch");
    }
    EXPECT_NE(TDebugHelper::GetDebugText().find("[error]\tCan not find class type: UNoSuch.TNoSuch"),
              std::string::npos);
    // After registration, a lookup written all in lower case finds the class.
    TRttiUtil::RegisterClass<TOracleHelper>("UOracleHelper.TOracleHelper");
    EXPECT_EQ(TRttiUtil::CreateObject("uoraclehelper.toraclehelper")->ClassName(), "TOracleHelper");
}

TEST(RttiUtil, WrongClassGivesCastError)
{
    TRttiUtil::RegisterClass<TUnrelated>("UUnrelated.TUnrelated");
    try {
        TRttiUtil::CreateObjectAs<TBaseHelper>("UUnrelated.TUnrelated", "TBaseHelper");
        FAIL() << "no error";
    } catch (const ETabrelayError& e) {
        // The message shows TObject as the source type and the created object's ClassName as the
        // real type.
        EXPECT_STREQ(e.what(), "Cast Error: TObject to TBaseHelper, Real type: TUnrelated");
    }
}
