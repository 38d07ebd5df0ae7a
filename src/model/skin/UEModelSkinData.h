#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UEBinaryFile;
class UETextFile;

/// The bones of one renderer, in a skin bone file.
class UEModelSkinBoneName : public Object {
public:
    std::string Name;
    List<std::string> BoneList;

    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool Load(const Ref<UETextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool Save(const Ref<UETextFile>& file);
};

/// What `UEModelSkinConfig` holds, as a file for tools: binary, or as text with one value on each line.
/// Loads answer false for a file that is not open, of version 0 or less, or that ends too early.
class UEModelSkinData : public Object {
public:
    static constexpr char msSkinDataExt[] = ".skin.bytes";

    int32_t Version = 0;
    std::string SkinModelName;
    List<Ref<UEModelSkinBoneName>> BoneNameList;

    void CreateSkinBones(const std::string& name, const List<std::string>& list);
    void Clear();

    /// The file has a version of its own, so `version` is not used.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool Load(const Ref<UETextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool Save(const Ref<UETextFile>& file);
};

} // namespace RUDavado
