#pragma once

#include "app/UConvertApp.h"

#include <memory>
#include <string>

class TDBConvertObjectFactory;
class TDBObjectFactory;
class TDBLogonOption;

// An application that converts from one database kind into another.
class TDBConvertApp : public TConvertApp {
public:
    // Raises "TDBConvertApp not create." when there is no such instance.
    static TDBConvertApp& Instance();

    // The processor of the command line, on this application's factories.
    bool RunCommandLine() override;

    ~TDBConvertApp() override;

    const std::string& SourceKind() const { return FSourceKind; }
    const std::string& DestKind() const { return FDestKind; }
    std::string GetSystemInfo() const override;

    // The factories of each side; none for a side without a kind.
    TDBObjectFactory* SourceDBFactory() const { return FSourceDBFactory.get(); }
    TDBObjectFactory* DestDBFactory() const { return FDestDBFactory ? FDestDBFactory.get() : FSourceDBFactory.get(); }
    TDBConvertObjectFactory& SourceConvertFactory() const { return *FSourceConvertFactory; }
    TDBConvertObjectFactory& DestConvertFactory() const { return *FDestConvertFactory; }
    TDBLogonOption* SourceLogonOption() const override;
    TDBLogonOption* DestLogonOption() const override;
    // "DB Type: " + kind + CR LF + "Version: " + server version while that
    // side is connected; empty otherwise.
    std::string SourceDBInfo() const;
    std::string DestDBInfo() const;

protected:
    TDBConvertApp();
    std::string CommandLineKeysHelp() const override;

    // The fixed pair of the concrete application: source kind + "To" + destination kind.
    virtual std::string PairName() const = 0;
    void InitDBFactories() override;
    virtual void InitSourceKind();
    virtual void InitDestKind();
    virtual bool SameKindBothSides() const { return false; }

private:
    std::string FSourceKind;
    std::string FDestKind;
    std::unique_ptr<TDBObjectFactory> FSourceDBFactory;
    // Empty when both sides share the source's factory.
    std::unique_ptr<TDBObjectFactory> FDestDBFactory;
    std::unique_ptr<TDBConvertObjectFactory> FSourceConvertFactory;
    std::unique_ptr<TDBConvertObjectFactory> FDestConvertFactory;
};
