#pragma once

#include "app/UConvertApp.h"

#include <string>

// An application that converts from one database kind into another.
class TDBConvertApp : public TConvertApp {
public:
    // Raises "TDBConvertApp not create." when there is no such instance.
    static TDBConvertApp& Instance();

    bool RunCommandLine() override;

    const std::string& SourceKind() const { return FSourceKind; }
    const std::string& DestKind() const { return FDestKind; }

protected:
    TDBConvertApp() = default;

    // The fixed pair of the concrete application: source kind + "To" + destination kind.
    virtual std::string PairName() const = 0;
    void InitDBFactories() override;
    virtual void InitSourceKind();
    virtual void InitDestKind();
    virtual bool SameKindBothSides() const { return false; }

private:
    std::string FSourceKind;
    std::string FDestKind;
};

// The database kind of a short name ("Ora" is "Oracle", "PG" is "Postgres");
// any other text is kept as it is.
std::string KindFromShortName(const std::string& name);
