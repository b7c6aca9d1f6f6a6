// The typeface module: opens fonts through FreeType and finds installed ones
// through fontconfig. Built as rastrel-typeface.so and loaded by the typeface
// reader only when a typeface is read (see TypefaceModule.h).

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H
#include FT_BDF_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <strings.h>

#include "formats/Plural.h"
#include "formats/TypefaceModule.h"

namespace rastrel::typeface {

namespace {

// FreeType is built without its own error texts; this is the usual way of
// making the table from its list of errors.
struct ErrorText {
    int code;
    const char *text;
};
#undef FTERRORS_H_
// Including the error header again, with its guard undefined, expands each listed error through
// these macros into a row of code and text. The end macro closes the array with a row of null
// text, which the lookup below has to skip.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr ErrorText kErrorTexts[] = {
#define FT_ERROR_END_LIST {0, nullptr}};
#include FT_ERRORS_H

// The function has the same name as the struct above and hides it from here on: the type can then
// be named only as "struct ErrorText". The table therefore has to come before the function.
std::string ErrorText(FT_Error error)
{
    // FreeType reports this code when BudgetedMemory returns null, so it is answered here, ahead
    // of the table's general wording.
    if (error == FT_Err_Out_Of_Memory)
        return "the font asks for more memory than any font of its kind needs (it is damaged)";
    for (const auto &entry : kErrorTexts)
        if (entry.text != nullptr && entry.code == error)
            return entry.text;
    return "FreeType error " + std::to_string(error);
}

// No file is taken apart into more faces than this (a .fon holds a few
// sizes, a collection a few styles).
constexpr FT_Long kMaxFaces = 64;

// FreeType believes the counts and sizes a font declares and allocates for
// them before it can tell they are false (a damaged Type 1 font asked for
// 250 MB). Each library gets its own allocator with a budget, so such a
// font fails with "out of memory" rather than taking the machine's memory.
constexpr size_t kMemoryBudget = 48u << 20;

// Puts malloc behind FreeType's allocator interface. used_ counts the bytes FreeType asked for,
// without the headers, and stays at or below kMemoryBudget; the subtraction in Take relies on
// that.
class BudgetedMemory {
public:
    BudgetedMemory()
    {
        memory_.user = this;
        memory_.alloc = Alloc;
        memory_.free = Free;
        memory_.realloc = Realloc;
    }
    // memory_.user points at this very object, so a copy would hand FreeType callbacks that charge
    // the original. Deleting the copy also keeps Library from being copied and its handle from
    // being closed twice.
    BudgetedMemory(const BudgetedMemory &) = delete;
    BudgetedMemory &operator=(const BudgetedMemory &) = delete;

    FT_Memory Handle() { return &memory_; }

private:
    // Each block carries its size in front, as FreeType's free does not say it.
    static constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t)
                                                                                 : sizeof(size_t);

    static BudgetedMemory &Of(FT_Memory memory) { return *static_cast<BudgetedMemory *>(memory->user); }
    // Steps back from the pointer FreeType holds to the start of the block. As kHeader is no
    // smaller than the strictest ordinary alignment, the pointer handed out is aligned as well as
    // malloc's own.
    static size_t &SizeOf(void *user) { return *reinterpret_cast<size_t *>(static_cast<char *>(user) - kHeader); }

    bool Take(long size)
    {
        // The sign is tested first because a negative size would turn into a huge unsigned one;
        // zero is refused too. With 40 MiB in use 8388608 bytes remain, so a request for 8388609
        // fails.
        if (size <= 0 || static_cast<size_t>(size) > kMemoryBudget - used_)
            return false;
        used_ += static_cast<size_t>(size);
        return true;
    }

    static void *Alloc(FT_Memory memory, long size)
    {
        BudgetedMemory &self = Of(memory);
        if (!self.Take(size))
            return nullptr;
        char *block = static_cast<char *>(std::malloc(kHeader + static_cast<size_t>(size)));
        if (block == nullptr) {
            // The budget was charged before malloc was tried, so a failure has to give the charge
            // back.
            self.used_ -= static_cast<size_t>(size);
            return nullptr;
        }
        *reinterpret_cast<size_t *>(block) = static_cast<size_t>(size);
        return block + kHeader;
    }

    static void Free(FT_Memory memory, void *user)
    {
        if (user == nullptr)
            return;
        // The size has to be read before the block is released, as it lies inside it.
        Of(memory).used_ -= SizeOf(user);
        std::free(static_cast<char *>(user) - kHeader);
    }

    // The old size FreeType passes is ignored in favour of the one in the header. The old charge
    // is lifted before the new one is tried, so a lone 30 MiB block may grow to 40 MiB although
    // the two together exceed the budget.
    static void *Realloc(FT_Memory memory, long, long newSize, void *user)
    {
        if (user == nullptr)
            return Alloc(memory, newSize);
        BudgetedMemory &self = Of(memory);
        const size_t old = SizeOf(user);
        self.used_ -= old;
        if (!self.Take(newSize)) {
            self.used_ += old;  // FreeType keeps the old block when growing fails
            return nullptr;
        }
        char *block = static_cast<char *>(std::realloc(static_cast<char *>(user) - kHeader,
                                                       kHeader + static_cast<size_t>(newSize)));
        if (block == nullptr) {
            // realloc left the old block and its header as they were, so only the charge is put
            // back. When growing, the unsigned difference wraps, but the sum comes out right: with
            // old 100 and new 160, used_ goes from 160 back to 100.
            self.used_ += old - static_cast<size_t>(newSize);
            return nullptr;
        }
        *reinterpret_cast<size_t *>(block) = static_cast<size_t>(newSize);
        return block + kHeader;
    }

    FT_MemoryRec_ memory_{};
    size_t used_ = 0;
};

// The destructor's body runs before the members are destroyed, so the blocks FreeType frees while
// closing still find their allocator alive.
struct Library {
    BudgetedMemory memory;
    FT_Library handle = nullptr;
    ~Library()
    {
        if (handle != nullptr)
            FT_Done_Library(handle);
    }
};

// Declare a Face after its Library, so that it is destroyed first: closing the library discards
// its remaining faces, and a later FT_Done_Face would touch freed memory.
struct Face {
    FT_Face handle = nullptr;
    ~Face()
    {
        if (handle != nullptr)
            FT_Done_Face(handle);
    }
};

// FreeType reads from data in place and makes no copy, so the bytes have to outlive the face. On
// failure the handle is null and ~Face does nothing.
bool Open(const Library &library, const uint8_t *data, size_t size, FT_Long index, Face &face, std::string &error)
{
    const FT_Error status = FT_New_Memory_Face(library.handle, data, static_cast<FT_Long>(size), index, &face.handle);
    if (status != 0) {
        face.handle = nullptr;
        error = status == FT_Err_Unknown_File_Format ? "not a font FreeType can read"
                                                      : "FreeType cannot open the font: " + ErrorText(status);
        return false;
    }
    return true;
}

bool Start(Library &library, std::string &error)
{
    // FT_New_Library accepts our allocator, but unlike FT_Init_FreeType it registers no modules.
    // Without the calls below there would be no driver for any font format, and the properties are
    // set on modules, so these must be added first.
    if (const FT_Error status = FT_New_Library(library.memory.Handle(), &library.handle); status != 0) {
        library.handle = nullptr;
        error = "FreeType cannot start: " + ErrorText(status);
        return false;
    }
    FT_Add_Default_Modules(library.handle);
    FT_Set_Default_Properties(library.handle);
    return true;
}

int32_t Pixels(FT_Pos pos26_6) { return static_cast<int32_t>((pos26_6 + 32) >> 6); }

// The rows of a strike's glyphs. FreeType gives a Windows font's height as
// its pixel height plus the leading between lines, which is no part of a
// glyph (each of its faces is one strike, whose header has the pixel height).
// For the others (PCF) the height is ascent plus descent, the glyphs' rows.
int32_t StrikeRows(FT_Face face, FT_Int strike)
{
    FT_WinFNT_HeaderRec header;
    if (FT_Get_WinFNT_Header(face, &header) == 0 && face->num_fixed_sizes == 1)
        return header.pixel_height;
    return face->available_sizes[strike].height;
}

bool Summarise(const uint8_t *data, size_t size, FaceSummary &summary, std::string &error)
{
    summary = {};
    Library library;
    if (!Start(library, error))
        return false;
    Face first;
    if (!Open(library, data, size, 0, first, error))
        return false;
    // Bounds the loop below as well: a file that declares 200 faces is summarised as 64.
    summary.faces = static_cast<int32_t>(std::clamp<FT_Long>(first.handle->num_faces, 1, kMaxFaces));
    summary.scalable = FT_IS_SCALABLE(first.handle);
    summary.unicode = FT_Select_Charmap(first.handle, FT_ENCODING_UNICODE) == 0;
    const char *encoding = nullptr;
    const char *registry = nullptr;
    const bool bitmapCharset = FT_Get_BDF_Charset_ID(first.handle, &encoding, &registry) == 0 && registry != nullptr;
    // For a bitmap font a selectable Unicode map is not enough; its charset registry must also be
    // ISO10646, in any letter case. One with the registry ISO8859 may have unicode true and still
    // codesAreUnicode false.
    summary.codesAreUnicode =
        summary.unicode && (summary.scalable || (bitmapCharset && strcasecmp(registry, "ISO10646") == 0));
    for (int32_t index = 0; index < summary.faces; ++index) {
        Face other;
        // Face 0 is already open and is used again. Each other face closes at the end of its turn,
        // so at most two are charged to the library's budget at once.
        if (index > 0 && !Open(library, data, size, index, other, error))
            return false;
        const FT_Face face = index == 0 ? first.handle : other.handle;
        for (FT_Int s = 0; s < face->num_fixed_sizes; ++s)
            summary.strikes.push_back({index, StrikeRows(face, s), face->available_sizes[s].width});
    }
    return true;
}

// The rendered picture as ink and paper, cut to kMaxGlyphSide.
bool CopyPicture(const FT_GlyphSlot slot, int32_t threshold, GlyphImage &glyph, std::string &error)
{
    const FT_Bitmap &bitmap = slot->bitmap;
    // A glyph without pixels, such as a space, passes whatever its mode, since there is nothing to
    // convert.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY &&
        bitmap.rows != 0 && bitmap.width != 0) {
        error = "the font draws its glyphs in colour or for LCD screens, which cannot be made one bit";
        return false;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = Pixels(slot->advance.x);
    glyph.width = static_cast<int32_t>(std::min<unsigned>(bitmap.width, kMaxGlyphSide));
    glyph.height = static_cast<int32_t>(std::min<unsigned>(bitmap.rows, kMaxGlyphSide));
    glyph.cropped = bitmap.width > kMaxGlyphSide || bitmap.rows > kMaxGlyphSide;
    glyph.ink.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
    // A threshold of 0 asks for monochrome, but used as the cut it would turn every grey pixel to
    // ink.
    const int32_t cut = threshold > 0 ? threshold : 128;  // a grey strike in monochrome mode
    const long pitch = bitmap.pitch;
    for (int32_t y = 0; y < glyph.height; ++y) {
        // A negative pitch stores the rows bottom first.
        const long rowIndex = pitch >= 0 ? y : static_cast<long>(bitmap.rows) - 1 - y;
        // The row is counted from bitmap.rows, not from the cropped height: with 10 rows and a
        // negative pitch, y = 0 reads the tenth row in memory.
        const unsigned char *row = bitmap.buffer + rowIndex * (pitch >= 0 ? pitch : -pitch);
        for (int32_t x = 0; x < glyph.width; ++x) {
            // Monochrome rows hold eight pixels to a byte, the leftmost in the highest bit: x = 10
            // tests 0x20 in byte 1.
            const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                                      : row[x] >= cut;
            glyph.ink[static_cast<size_t>(y) * glyph.width + x] = ink ? 1 : 0;
        }
    }
    return true;
}

bool SetSize(FT_Face face, const RenderRequest &request, std::string &error)
{
    if (!request.strike) {
        if (const FT_Error status = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(request.pixelSize)); status != 0) {
            error = "FreeType cannot scale the font to " + Plural(request.pixelSize, "pixel", "pixels") + ": " +
                    ErrorText(status);
            return false;
        }
        return true;
    }
    // Sizes are compared through StrikeRows, the measure Summarise reports, so a size taken from
    // the summary is found again. Of several strikes with equal rows the first is used.
    for (FT_Int s = 0; s < face->num_fixed_sizes; ++s)
        if (StrikeRows(face, s) == request.pixelSize) {
            if (const FT_Error status = FT_Select_Size(face, s); status != 0) {
                error = "FreeType cannot take the font's " + std::to_string(request.pixelSize) +
                        "-pixel strike: " + ErrorText(status);
                return false;
            }
            return true;
        }
    error = "the font has no strike of " + Plural(request.pixelSize, "pixel", "pixels");
    return false;
}

bool SetCharacterMap(FT_Face face, CharacterKind kind, std::string &error)
{
    if (kind == CharacterKind::Unicode) {
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
            error = "the font has no Unicode character map: read it with its own character codes";
            return false;
        }
        return true;
    }
    // FreeType picks a Unicode map itself when it opens a face that has one, and that choice is
    // kept. If nothing was picked, the first map serves; with no maps at all, every character in
    // Render counts as missing.
    if (face->charmap == nullptr && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    return true;
}

bool Render(const uint8_t *data, size_t size, const RenderRequest &request, Rendering &out, std::string &error)
{
    out = {};
    Library library;
    Face face;
    if (!Start(library, error) || !Open(library, data, size, request.face, face, error))
        return false;
    if (!SetSize(face.handle, request, error) || !SetCharacterMap(face.handle, request.kind, error))
        return false;
    // These metrics belong to the size SetSize has just chosen, so they cannot be read earlier.
    // FreeType's descender is normally negative, below the baseline: -192 becomes a descent of 3.
    const FT_Size_Metrics &metrics = face.handle->size->metrics;
    out.ascent = Pixels(metrics.ascender);
    out.descent = -Pixels(metrics.descender);
    out.advance = Pixels(metrics.max_advance);
    const FT_Int32 flags = FT_LOAD_RENDER | (request.threshold == 0 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    out.glyphs.resize(request.characters.size());
    for (size_t i = 0; i < request.characters.size(); ++i) {
        const FT_UInt index = FT_Get_Char_Index(face.handle, request.characters[i]);
        // A character the font lacks is no error: its entry stays as resize made it, so out.glyphs
        // keeps the order of request.characters.
        if (index == 0)
            continue;
        if (const FT_Error status = FT_Load_Glyph(face.handle, index, flags); status != 0) {
            error = "FreeType cannot draw the glyph of character " + std::to_string(request.characters[i]) +
                    ": " + ErrorText(status);
            return false;
        }
        GlyphImage &glyph = out.glyphs[i];
        glyph.present = true;
        // The face has a single glyph slot, which the next FT_Load_Glyph overwrites, so the
        // picture is copied at once.
        if (!CopyPicture(face.handle->glyph, request.threshold, glyph, error))
            return false;
    }
    return true;
}

// --- fontconfig ---

// Read once: fontconfig's start reads its configuration and caches.
FcConfig *Config()
{
    // A failed start is remembered too: the null stays for as long as the module is loaded, and
    // both callers test for it.
    static FcConfig *const config = FcInitLoadConfigAndFonts();
    return config;
}

struct PatternOwner {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternOwner>;

bool FindFamily(const std::string &family, FamilyMatch &match, std::string &error)
{
    const std::string notFound = "no installed typeface of the family \"" + family + "\"";
    FcConfig *config = Config();
    Pattern wanted(FcPatternCreate());
    if (config == nullptr || !wanted) {
        error = "fontconfig cannot start";
        return false;
    }
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config, wanted.get(), &result));
    if (!found) {
        error = notFound;
        return false;
    }
    // fontconfig always offers its nearest font; only the family asked for will do.
    bool same = false;
    FcChar8 *name = nullptr;
    // A font may carry several family names, for instance in different languages; any of them may
    // match, without regard to case. The strings belong to found and last until it is destroyed.
    for (int n = 0; !same && FcPatternGetString(found.get(), FC_FAMILY, n, &name) == FcResultMatch; ++n)
        same = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8 *>(family.c_str())) == 0;
    FcChar8 *file = nullptr;
    int index = 0;
    if (!same || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        error = notFound;
        return false;
    }
    // The result is not tested: if the pattern has no index, the 0 set above stands, the file's
    // first face.
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    match.path = reinterpret_cast<const char *>(file);
    match.face = index;
    return true;
}

std::vector<std::string> Families()
{
    std::vector<std::string> names;
    FcConfig *config = Config();
    // An empty pattern sets no conditions, so FcFontList returns every installed font, each with
    // just its family names.
    Pattern any(FcPatternCreate());
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (config != nullptr && any && objects != nullptr) {
        if (FcFontSet *set = FcFontList(config, any.get(), objects)) {
            for (int f = 0; f < set->nfont; ++f) {
                FcChar8 *name = nullptr;
                for (int n = 0; FcPatternGetString(set->fonts[f], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                    names.emplace_back(reinterpret_cast<const char *>(name));
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    // Each style of a family is listed as a font of its own, so names repeat. std::unique drops
    // only neighbouring equals and needs the sort first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The entries are matched to ModuleApi's members by position, so a change of order there has to be
// made here too.
constexpr ModuleApi kApi = {kTypefaceModuleVersion, Summarise, Render, FindFamily, Families};

}  // namespace

}  // namespace rastrel::typeface

// C linkage keeps the symbol's name unmangled, so it can be looked up by that text, and the
// attribute exports it even where the build hides symbols by default. The table returned is static
// and must not be used after the module is unloaded.
extern "C" __attribute__((visibility("default"))) const rastrel::typeface::ModuleApi *rastrel_typeface_module()
{
    return &rastrel::typeface::kApi;
}
