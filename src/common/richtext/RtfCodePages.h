// Code pages of RTF text: the font character sets and the decoding of "\'hh" bytes and raw 8-bit text.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vx::rtf
{

// The Windows code page of an RTF font character set (\fcharset); defaultCodePage for the
// "default" (1) and unknown sets.
int codePageOfCharset(int charset, int defaultCodePage);

// A code page's decoder: tables for single-byte and double-byte pages (932, 936, 949, 950), UTF-8
// through Qt once a character's bytes are complete. Pages ICU lacks (Johab) are read as Windows-1252.
class CodePage
{
public:
    // The shared decoder of a code page; never null (an unknown page decodes as Windows-1252).
    static const CodePage* get(int windowsCodePage);

    int number() const { return number_; }
    bool isMultiByte() const { return multiByte_; }
    // Single-byte pages: the character of a byte.
    char16_t single(unsigned char byte) const { return table_[byte]; }
    // Multi-byte pages: how many bytes the character that starts with this byte takes (1 to 4).
    int sequenceLength(unsigned char lead) const;
    // Multi-byte pages: decodes one complete character (U+FFFD when the bytes are not one).
    QString decode(const QByteArray& bytes) const;

private:
    explicit CodePage(int number);
    void buildDoubleByteTable();
    int number_;
    bool multiByte_ = false;
    QByteArray icuName_;
    char16_t table_[256];
    std::vector<char16_t> pairs_; // double-byte pages: lead 0x80..0xFF by trail 0x00..0xFF
};

} // namespace vx::rtf
