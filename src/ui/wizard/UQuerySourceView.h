#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <string>

class TQuerySourceUIPackage;

// The query text; "Show Data" tells of a change (typing alone does not).
class TQuerySourceView : public TDataConvertView {
public:
    explicit TQuerySourceView(TQuerySourceUIPackage& package);

    bool Validate() override;

    std::string Sql() const;
    void SetSql(const std::string& sql);

private:
    TQuerySourceUIPackage& FPackage;
};
