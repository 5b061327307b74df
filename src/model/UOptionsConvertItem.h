#pragma once

#include "engine/UConvertItem.h"

class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TDestOptions;
class TSourceOptions;

// The convert item of a session: the option objects of the current unit
// produce its reader and writer and give its limits.
class TOptionsConvertItem : public TConvertItem {
public:
    // Borrowed from the session; filled by ConfigOne.
    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
    TConvertRowsSelectOptions* RowsSelectOptions = nullptr;
    TConvertMiscOptions* MiscOptions = nullptr;
    bool IsMultiItem = false;

    // The source options build the reader; the destination options (for
    // the first source of a shared destination only) the writer.
    void Prepare() override;
    // The destination options' WritesData.
    bool CanConvert() const override;
    std::int32_t GetMaxErrorCount() const override;
    std::int32_t SkipRows() const override;
    std::int32_t LoadRows() const override;
    int SelectedColumnCount() override;
    int OriginColumnCount() override;
};
