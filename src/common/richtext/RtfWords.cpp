// Lookup of RTF control words: a small open-addressing hash table built once.
#include "common/richtext/RtfWords.h"

#include <array>

namespace vx::rtf
{

namespace
{

    // Maps the name of an RTF control word to its Word value without any work at run time. The
    // compiler fills a hash table from the plain list of pairs, and a lookup hashes the name the
    // same way and walks the same run of slots until it meets the name or a free slot. Filling and
    // searching must therefore agree on hash, mask and step. A separate test tells from the value
    // alone whether a word is a destination, without touching the table.
    struct Entry {
        std::string_view name;
        Word word;
    };

    // The order of the pairs matters only where two names compete for a slot. Each name must be
    // non-empty, because an empty name marks a free slot, and must occur once, because a second
    // pair with the same name would sit behind the first and not be found.
    constexpr Entry kWords[] = {
        { "par", Word::Par },
        { "line", Word::Line },
        { "tab", Word::Tab },
        { "cell", Word::Cell },
        { "nestcell", Word::NestCell },
        { "row", Word::Row },
        { "nestrow", Word::NestRow },
        { "sect", Word::Sect },
        { "page", Word::Page },
        { "emdash", Word::Emdash },
        { "endash", Word::Endash },
        { "emspace", Word::Emspace },
        { "enspace", Word::Enspace },
        { "qmspace", Word::Qmspace },
        { "bullet", Word::Bullet },
        { "lquote", Word::Lquote },
        { "rquote", Word::Rquote },
        { "ldblquote", Word::Ldblquote },
        { "rdblquote", Word::Rdblquote },
        { "zwj", Word::Zwj },
        { "zwnj", Word::Zwnj },
        { "ltrmark", Word::Ltrmark },
        { "rtlmark", Word::Rtlmark },
        { "zwbo", Word::Zwbo },
        { "zwnbo", Word::Zwnbo },
        { "chftn", Word::Chftn },
        { "u", Word::U },
        { "uc", Word::Uc },
        { "f", Word::F },
        { "deff", Word::Deff },
        { "fcharset", Word::Fcharset },
        { "cpg", Word::Cpg },
        { "ansicpg", Word::Ansicpg },
        { "ansi", Word::Ansi },
        { "mac", Word::Mac },
        { "pc", Word::Pc },
        { "pca", Word::Pca },
        { "bin", Word::Bin },
        { "v", Word::V },
        { "plain", Word::Plain },
        { "pard", Word::Pard },
        { "rtf", Word::Rtf },
        { "fonttbl", Word::Fonttbl },
        { "colortbl", Word::Colortbl },
        { "stylesheet", Word::Stylesheet },
        { "info", Word::Info },
        { "filetbl", Word::Filetbl },
        { "revtbl", Word::Revtbl },
        { "listtable", Word::Listtable },
        { "listoverridetable", Word::Listoverridetable },
        { "pict", Word::Pict },
        { "nonshppict", Word::Nonshppict },
        { "shppict", Word::Shppict },
        { "footnote", Word::Footnote },
        { "header", Word::Header },
        { "headerl", Word::Headerl },
        { "headerr", Word::Headerr },
        { "headerf", Word::Headerf },
        { "footer", Word::Footer },
        { "footerl", Word::Footerl },
        { "footerr", Word::Footerr },
        { "footerf", Word::Footerf },
        { "field", Word::Field },
        { "fldinst", Word::Fldinst },
        { "fldrslt", Word::Fldrslt },
        { "listtext", Word::Listtext },
        { "pntext", Word::Pntext },
        { "pntxta", Word::Pntxta },
        { "pntxtb", Word::Pntxtb },
        { "sv", Word::Sv },
        { "sn", Word::Sn },
        { "bkmkstart", Word::Bkmkstart },
        { "bkmkend", Word::Bkmkend },
        { "xe", Word::Xe },
        { "tc", Word::Tc },
        { "objdata", Word::Objdata },
        { "result", Word::Result },
        { "ftnsep", Word::Ftnsep },
        { "ftnsepc", Word::Ftnsepc },
        { "aftnsep", Word::Aftnsep },
        { "aftnsepc", Word::Aftnsepc },
        { "annotation", Word::Annotation },
        { "atnid", Word::Atnid },
        { "atnauthor", Word::Atnauthor },
        { "b", Word::B },
        { "i", Word::I },
        { "ul", Word::Ul },
        { "uld", Word::Uld },
        { "uldash", Word::Uldash },
        { "uldb", Word::Uldb },
        { "ulw", Word::Ulw },
        { "ulwave", Word::Ulwave },
        { "ulth", Word::Ulth },
        { "ulnone", Word::Ulnone },
        { "strike", Word::Strike },
        { "striked", Word::Striked },
        { "sub", Word::Sub },
        { "super", Word::Super },
        { "nosupersub", Word::Nosupersub },
        { "up", Word::Up },
        { "dn", Word::Dn },
        { "fs", Word::Fs },
        { "cf", Word::Cf },
        { "cb", Word::Cb },
        { "chcbpat", Word::Chcbpat },
        { "highlight", Word::Highlight },
        { "red", Word::Red },
        { "green", Word::Green },
        { "blue", Word::Blue },
        { "ql", Word::Ql },
        { "qc", Word::Qc },
        { "qr", Word::Qr },
        { "qj", Word::Qj },
        { "li", Word::Li },
        { "ri", Word::Ri },
        { "fi", Word::Fi },
        { "intbl", Word::Intbl },
        { "trowd", Word::Trowd },
        { "cellx", Word::Cellx },
        { "itap", Word::Itap },
        { "pngblip", Word::Pngblip },
        { "jpegblip", Word::Jpegblip },
        { "emfblip", Word::Emfblip },
        { "wmetafile", Word::Wmetafile },
        { "dibitmap", Word::Dibitmap },
        { "wbitmap", Word::Wbitmap },
        { "macpict", Word::Macpict },
        { "picw", Word::Picw },
        { "pich", Word::Pich },
        { "picwgoal", Word::Picwgoal },
        { "pichgoal", Word::Pichgoal },
        { "picscalex", Word::Picscalex },
        { "picscaley", Word::Picscaley },
    };

    // The power of two lets "& (kSlots - 1)" stand in for a modulo. The free slots also end an
    // unsuccessful search, so the table must never become full.
    constexpr std::size_t kSlots = 512; // a power of two, well above twice the number of words

    constexpr uint32_t hashName(std::string_view s)
    {
        // This is 32-bit FNV-1a: xor the byte in, then multiply by the prime. The product is meant
        // to wrap, which unsigned arithmetic allows. The cast to uint8_t keeps a byte above 0x7F
        // from being sign-extended where char is signed.
        uint32_t h = 2166136261u;
        for (char c : s)
            h = (h ^ uint8_t(c)) * 16777619u;
        return h;
    }

    struct Table {
        std::array<Entry, kSlots> cells {};
        constexpr Table()
        {
            // Linear probing: "b" hashes to a value whose low nine bits are 485, so it goes to
            // slot 485, or to the next free one after it, passing from 511 to 0.
            for (const Entry& e : kWords) {
                std::size_t i = hashName(e.name) & (kSlots - 1);
                while (!cells[i].name.empty())
                    i = (i + 1) & (kSlots - 1);
                cells[i] = e;
            }
        }
    };

    // Being constexpr, the table exists before any code runs, so a lookup from another static
    // initialiser works too. The names in it are views of string literals, which live as long as
    // the program.
    constexpr Table kTable;

} // namespace

Word lookupWord(std::string_view name)
{
    // The name must come without its backslash and numeric parameter, and in the exact case of the
    // list: "PAR" does not find "par".
    std::size_t i = hashName(name) & (kSlots - 1);
    while (!kTable.cells[i].name.empty()) {
        // Different names can share a run of slots, so the full name is compared, not just the
        // hash.
        if (kTable.cells[i].name == name)
            return kTable.cells[i].word;
        i = (i + 1) & (kSlots - 1);
    }
    // Reaching a free slot proves the name absent, since filling would have used that slot. This
    // holds only because entries are never removed. An empty name ends here too.
    return Word::Unknown;
}

bool isDestinationWord(Word w)
{
    // The range test relies on the order in which Word declares its values, not on the order of
    // kWords: a new destination has to be declared between Rtf and Atnauthor, and other words
    // outside that range. Rtf bounds the range but is itself excluded.
    return w >= Word::Rtf && w <= Word::Atnauthor && w != Word::Rtf;
}

} // namespace vx::rtf
