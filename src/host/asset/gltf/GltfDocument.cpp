/*
 * Parses a glTF file, text or binary, with tinygltf and hands out its accessors, pictures and
 * picture paths after checking them. The constructor limits the nesting of the JSON before the
 * parser sees it, then refuses files that require extensions whose absence would show. Vectors,
 * matrices and indices all come through ReadNumbers, which charges a budget shared by the whole
 * document, finds the bytes with View, decodes them to doubles with ReadElements and lays sparse
 * values over them. So these reads change the document's state, while the parsed model stays as it
 * was. Problems surface as Error.
 */
#include "host/asset/gltf/GltfDocument.h"

#include "host/asset/Importer.h"

#include <charconv>

namespace Host {

namespace {

constexpr std::string_view kBinaryMagic = "glTF";

/// The parser recurses through whatever the JSON holds.
void CheckNesting(std::string_view file) {
    // The 65th bracket that is open at once throws.
    constexpr int kDeepest = 64;
    // A binary file starts with a 12-byte header and the 8-byte header of its JSON chunk. Skipping
    // both leaves the scan at the first brace.
    constexpr size_t kBinaryHeaderSize = 20;
    if (file.starts_with(kBinaryMagic))
        file.remove_prefix(std::min(file.size(), kBinaryHeaderSize));
    // Counts open brackets outside quoted text. The scan ends where the outermost value closes, so
    // the binary data after the JSON is never taken for brackets.
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < file.size(); ++i) {
        const char letter = file[i];
        // A backslash takes the next character with it, so an escaped quote does not end the text.
        if (inText && letter == '\\')
            ++i;
        else if (letter == '"')
            inText = !inText;
        else if (!inText && (letter == '[' || letter == '{') && ++depth > kDeepest)
            throw Error("it is nested too deeply");
        else if (!inText && (letter == ']' || letter == '}') && --depth <= 0)
            return;
    }
}

/// Buffers come through the asset's source. Pictures in files of their own are not read: they are assets.
tinygltf::FsCallbacks FileAccess(AssetFile& file) {
    // A path that FileExists denies is never read, so the parser passes over outside pictures and
    // keeps their URI for PicturePath.
    return {
        .FileExists = [](const std::string& path, void*) { return !Importer::Knows(path); },
        .ExpandFilePath = [](const std::string& path, void*) { return path; },
        .ReadWholeFile =
            [](std::vector<unsigned char>* contents, std::string* error, const std::string& path, void* asset) {
                // The parser expects a result and a message rather than an exception, so the
                // failure is turned into both. The constructor puts the message into its own
                // error.
                try {
                    *contents = static_cast<AssetFile*>(asset)->ReadIncluded(path);
                    return true;
                } catch (const Error& failure) {
                    *error = failure.what();
                    return false;
                }
            },
        .WriteWholeFile = nullptr,
        .user_data = &file,
    };
}

/// Leaves pictures encoded. For one in a buffer view the parser has not checked the range, so that is read later.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    // A picture written into the JSON as a data URI has its bytes copied here. EmbeddedPicture
    // later chooses between this copy and the buffer view by the same test.
    if (image->bufferView < 0)
        image->image.assign(bytes, bytes + size);
    return true;
}

template <class Number>
double ReadAs(const uint8_t* bytes, bool normalized) {
    // Copying the bytes avoids a misaligned read, since an accessor may start at any offset.
    Number number;
    std::memcpy(&number, bytes, sizeof number);
    // Signed types have one more negative value than positive ones: -128 / 127 is about -1.008 and
    // is held at -1. An unsigned 255 gives 1. Floats ignore the flag.
    if (normalized && std::is_integral_v<Number>)
        return std::max(number / static_cast<double>(std::numeric_limits<Number>::max()), -1.0);
    return number;
}

// Types whose size tinygltf knows but which glTF accessors do not use, such as 32-bit signed
// integers and doubles, get past the size check in ReadElements and throw here.
double ReadComponent(const uint8_t* bytes, int componentType, bool normalized) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(bytes, normalized);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, normalized);
    default: throw Error(fmt::format("{} is no component type", componentType));
    }
}

// How elements lie in a span of bytes: `count` elements of `width` components each.
struct Layout {
    size_t count;
    int width;
    int componentType;
    bool normalized = false;
    /// 0 for elements that lie side by side.
    size_t stride = 0;
};

std::vector<double> ReadElements(std::span<const uint8_t> bytes, const Layout& layout) {
    const int componentSize = tinygltf::GetComponentSizeInBytes(layout.componentType);
    if (componentSize <= 0)
        throw Error(fmt::format("{} is no component type", layout.componentType));
    const size_t elementSize = static_cast<size_t>(componentSize) * layout.width;
    const size_t stride = layout.stride > 0 ? layout.stride : elementSize;
    // The last element needs only its own size, not a full stride. Three elements of 12 bytes with
    // a stride of 16 need 44 bytes: (44 - 12) / 16 = 2, which is count - 1. With 43 bytes the
    // division gives 1 and it throws. Dividing avoids a product that could overflow, and the check
    // comes before the reserve, so an absurd count allocates nothing.
    if (layout.count > 0 && (bytes.size() < elementSize || (bytes.size() - elementSize) / stride < layout.count - 1))
        throw Error("an accessor reaches past the end of its buffer view");

    std::vector<double> numbers;
    numbers.reserve(layout.count * layout.width);
    for (size_t element = 0; element < layout.count; ++element) {
        for (int component = 0; component < layout.width; ++component) {
            const uint8_t* place = &bytes[element * stride + component * componentSize];
            numbers.push_back(ReadComponent(place, layout.componentType, layout.normalized));
        }
    }
    return numbers;
}

// "a%20b" becomes "a b". A percent sign without two hexadecimal digits after it, as in "100%" or
// "%4z", is kept as it stands.
std::string DecodePercentEscapes(std::string_view uri) {
    std::string path;
    for (size_t i = 0; i < uri.size(); ++i) {
        uint8_t code = 0;
        const char* digits = uri.data() + i + 1;
        if (uri[i] == '%' && i + 2 < uri.size() && std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2) {
            path += static_cast<char>(code);
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path;
}

} // namespace

GltfDocument::GltfDocument(AssetFile& file) {
    // This has to come before parsing, as the parser's recursion is what the limit is for.
    CheckNesting(file.Text());
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks(FileAccess(file));
    parser.SetImageLoader(KeepEncoded, nullptr);
    std::string error;
    std::string warning;
    const auto size = static_cast<unsigned>(file.Contents().size());
    // The content decides between the two loaders, not the file's extension.
    const bool parsed = file.Text().starts_with(kBinaryMagic)
                            ? parser.LoadBinaryFromMemory(&mModel, &error, &warning, file.Contents().data(), size)
                            : parser.LoadASCIIFromString(&mModel, &error, &warning, file.Text().data(), size, "");
    // Only the first line of the parser's errors is kept; without a line break `find` answers npos
    // and the whole text is used.
    if (!parsed)
        throw Error("it is not valid glTF: " + error.substr(0, error.find('\n')));
    // Extensions that are merely used, not required, are ignored. Quantized meshes need no further
    // work, since ReadElements decodes small integer types and normalizes them.
    for (const std::string& extension : mModel.extensionsRequired) {
        // Other material models fall back on the base colour; anything else would give wrong shapes.
        if (!extension.starts_with("KHR_materials_") && extension != "KHR_mesh_quantization")
            throw Error("it needs the glTF extension " + extension);
    }
}

// Each vector starts as `fill` and is overwritten as far as the accessor reaches: with three
// components, number 4 lands in vector 1 as y, and w keeps its fill. ReadNumbers rejects a width
// of zero or less, so the divisions hold.
List<Vector4> GltfDocument::ReadVectors(int accessor, const Vector4& fill) {
    int width = 0;
    const std::vector<double> numbers = ReadNumbers(accessor, width);
    // This turns away 3x3 and 4x4 matrices. A 2x2 matrix has four components and passes as a
    // vector.
    if (width > 4)
        throw Error(fmt::format("accessor {} does not hold vectors", accessor));
    List<Vector4> vectors(numbers.size() / width, fill);
    for (size_t i = 0; i < numbers.size(); ++i)
        vectors[i / width][i % width] = static_cast<float>(numbers[i]);
    return vectors;
}

List<Matrix4x4> GltfDocument::ReadMatrices(int accessor) {
    constexpr int kMatrixWidth = 16;
    int width = 0;
    const std::vector<double> numbers = ReadNumbers(accessor, width);
    if (width != kMatrixWidth)
        throw Error(fmt::format("accessor {} does not hold matrices", accessor));
    List<Matrix4x4> matrices(numbers.size() / width);
    for (size_t i = 0; i < numbers.size(); ++i)
        matrices[i / width][i % width] = static_cast<float>(numbers[i]);
    return matrices;
}

// Doubles carry every 32-bit index exactly. The indices are not compared with a vertex count here;
// MeshReader::Append does that.
List<int> GltfDocument::ReadIndices(int accessor) {
    int width = 0;
    List<int> indices;
    for (const double number : ReadNumbers(accessor, width))
        indices.Add(Math::ToInt(number));
    return indices;
}

// The span points into this document and must not outlive it. An empty one tells the caller to ask
// for PicturePath instead.
std::span<const uint8_t> GltfDocument::EmbeddedPicture(int image) const {
    const tinygltf::Image& picture = At(mModel.images, image, "image");
    return picture.bufferView >= 0 ? View(picture.bufferView) : std::span(picture.image);
}

std::string GltfDocument::PicturePath(int image) const {
    return DecodePercentEscapes(At(mModel.images, image, "image").uri);
}

// Mirroring on both sides lets the matrix act on mirrored points with a mirrored result. It
// negates the first row and the first column, except for the element they share: a translation of
// (2, 3, 4) becomes (-2, 3, 4).
Matrix4x4 GltfDocument::Mirrored(const Matrix4x4& matrix) {
    const Matrix4x4 mirror = Matrix4x4::Scale({-1, 1, 1});
    return mirror * matrix * mirror;
}

void GltfDocument::ThrowMissing(const char* what, int index) {
    throw Error(fmt::format("there is no {} {}", what, index));
}

std::span<const uint8_t> GltfDocument::View(int bufferView, size_t offset) const {
    const tinygltf::BufferView& view = At(mModel.bufferViews, bufferView, "buffer view");
    const std::span<const uint8_t> buffer = At(mModel.buffers, view.buffer, "buffer").data;
    // The offset is compared first, so that the subtraction cannot wrap round. In a buffer of 100
    // bytes, a view at 40 may be 60 long but not 61. An `offset` equal to the view's length gives
    // an empty span.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
        offset > view.byteLength)
        throw Error(fmt::format("buffer view {} is read past its end or its buffer's", bufferView));
    return buffer.subspan(view.byteOffset + offset, view.byteLength - offset);
}

std::vector<double> GltfDocument::ReadNumbers(int index, int& width) {
    const tinygltf::Accessor& accessor = At(mModel.accessors, index, "accessor");
    width = tinygltf::GetNumComponentsInType(accessor.type);
    // The division keeps a huge count from overflowing a product. A fresh budget of 67,108,864
    // numbers admits at most 22,369,621 three-component elements. The budget is never refilled, so
    // reading the same accessor twice is charged twice.
    if (width <= 0 || accessor.count > mNumbersLeft / width)
        throw Error(fmt::format("accessor {} holds more than a model may", index));
    mNumbersLeft -= accessor.count * width;

    std::vector<double> numbers;
    // An accessor without a buffer view is all zeros, to which sparse values may be added. No
    // bytes back its count, so the budget alone limits this allocation.
    if (accessor.bufferView < 0) {
        numbers.resize(accessor.count * width);
    } else {
        // View checks the buffer view's index, which is why the stride can be looked up below
        // without another check.
        const std::span<const uint8_t> bytes = View(accessor.bufferView, accessor.byteOffset);
        numbers = ReadElements(bytes, {accessor.count, width, accessor.componentType, accessor.normalized,
                                       mModel.bufferViews[accessor.bufferView].byteStride});
    }
    if (accessor.sparse.isSparse)
        ApplySparseValues(accessor, width, numbers);
    // This comes after the sparse values, so that they are covered too.
    if (!std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); }))
        throw Error(fmt::format("accessor {} holds a number that is not finite", index));
    return numbers;
}

// Replaces single elements: `places` says which, `values` holds their new components in the
// accessor's own type. Both lie without gaps between elements. A negative count would turn huge in
// the cast and fail the range check in ReadElements.
void GltfDocument::ApplySparseValues(const tinygltf::Accessor& accessor, int width,
                                     std::vector<double>& numbers) const {
    const auto& sparse = accessor.sparse;
    const auto count = static_cast<size_t>(sparse.count);
    const std::vector<double> places = ReadElements(View(sparse.indices.bufferView, sparse.indices.byteOffset),
                                                    {count, 1, sparse.indices.componentType});
    const std::vector<double> values = ReadElements(View(sparse.values.bufferView, sparse.values.byteOffset),
                                                    {count, width, accessor.componentType, accessor.normalized});
    for (size_t i = 0; i < count; ++i) {
        // Written as a negated condition so that a NaN, which fails both comparisons, throws as
        // well.
        if (!(places[i] >= 0 && places[i] < static_cast<double>(accessor.count)))
            throw Error("a sparse accessor replaces an element that it does not have");
        // Places count elements, not numbers: with a width of 3, place 5 starts at number 15.
        std::copy_n(&values[i * width], width, &numbers[static_cast<size_t>(places[i]) * width]);
    }
}

} // namespace Host
