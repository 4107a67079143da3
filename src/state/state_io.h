// Save-state bytes: every type that goes into a save state names its fields
// once, in one function template beside the type,
//
//   template <class Io, class T> void StateFields(Io& io, T& value)   // T: the type, const or not
//
// and that one list is both written (StateWriter) and read back
// (StateReader), so a field added to the list is saved and loaded alike.
// Numbers are little-endian and of fixed width. Reading checks each value
// as it comes (a number within its bounds, a text within its length) and
// stops taking anything once one is wrong: ok() turns false and stays so.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "save states are written little-endian as they lie in memory");

class StateWriter {
public:
    static constexpr bool kReading = false;
    StateWriter(uint8_t* out, size_t size) : p_(out), end_(out + size), begin_(out) {}

    // A number or a flag as it is.
    template <class T>
        requires std::is_arithmetic_v<T>
    void operator()(const T& v) {
        Raw(&v, sizeof v);
    }
    // An enum as its number.
    template <class T>
        requires std::is_enum_v<T>
    void operator()(const T& v) {
        (*this)(static_cast<std::underlying_type_t<T>>(v));
    }
    // Bounds are for the reader; the writer writes what it has.
    template <class T>
    void Within(const T& v, std::type_identity_t<T>, std::type_identity_t<T>) {
        (*this)(v);
    }
    template <class T>
    void Below(const T& v, size_t) {
        (*this)(v);
    }
    void Text(const std::string& s, size_t) {
        (*this)(static_cast<uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void Bytes(const void* data, size_t n) { Raw(data, n); }
    // A list of at most `most` items: its length, then each item as
    // each(io, item) names it.
    template <class List, class Each>
    void Items(const List& list, size_t, Each each) {
        (*this)(static_cast<uint32_t>(list.size()));
        for (const auto& item : list) each(*this, item);
    }

    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }
    size_t Written() const { return static_cast<size_t>(p_ - begin_); }

private:
    void Raw(const void* data, size_t n) {
        if (!ok_ || n > static_cast<size_t>(end_ - p_)) {
            ok_ = false;
            return;
        }
        if (n) std::memcpy(p_, data, n);
        p_ += n;
    }
    uint8_t* p_;
    uint8_t* end_;
    uint8_t* begin_;
    bool ok_ = true;
};

class StateReader {
public:
    static constexpr bool kReading = true;
    StateReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    template <class T>
        requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
    void operator()(T& v) {
        Raw(&v, sizeof v);
    }
    // A flag is 0 or 1.
    void operator()(bool& v) {
        uint8_t b = 0;
        Raw(&b, 1);
        if (b > 1) ok_ = false;
        v = b == 1;
    }
    // An enum is read as any number of its type: give its bounds with Below
    // or Within when it indexes anything.
    template <class T>
        requires std::is_enum_v<T>
    void operator()(T& v) {
        std::underlying_type_t<T> n{};
        (*this)(n);
        v = static_cast<T>(n);
    }
    // A number from lo to hi.
    template <class T>
    void Within(T& v, std::type_identity_t<T> lo, std::type_identity_t<T> hi) {
        (*this)(v);
        if (v < lo || v > hi) Fail();
    }
    // A number (or an enum's number) from 0 to below limit.
    template <class T>
    void Below(T& v, size_t limit) {
        (*this)(v);
        if constexpr (std::is_enum_v<T>) {
            if (static_cast<uint64_t>(static_cast<std::underlying_type_t<T>>(v)) >= limit) Fail();
        } else if (v < 0 || static_cast<uint64_t>(v) >= limit) {
            Fail();
        }
    }
    // A text of at most `most` bytes, taken into s (its room reused).
    void Text(std::string& s, size_t most) {
        uint32_t n = 0;
        (*this)(n);
        if (!ok_ || n > most || n > static_cast<size_t>(end_ - p_)) {
            ok_ = false;
            s.clear();
            return;
        }
        s.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
    }
    void Bytes(void* data, size_t n) { Raw(data, n); }
    template <class List, class Each>
    void Items(List& list, size_t most, Each each) {
        uint32_t n = 0;
        (*this)(n);
        if (n > most) Fail();
        list.resize(ok_ ? n : 0);
        for (auto& item : list) each(*this, item);
    }

    bool ok() const { return ok_; }
    void Fail() { ok_ = false; }
    bool AtEnd() const { return p_ == end_; }

private:
    void Raw(void* data, size_t n) {
        if (!ok_ || n > static_cast<size_t>(end_ - p_)) {
            ok_ = false;
            std::memset(data, 0, n);
            return;
        }
        std::memcpy(data, p_, n);
        p_ += n;
    }
    const uint8_t* p_;
    const uint8_t* end_;
    bool ok_ = true;
};
