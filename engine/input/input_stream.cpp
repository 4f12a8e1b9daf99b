/*
 * Packs frames as differences from the frame before and unpacks them again. Writer and reader each
 * keep the last frame and both start from a default InputFrame, so a stream can only be read from
 * its beginning, in order. Append and Next must handle the fields in the same order, since nothing
 * but the flag byte marks what follows.
 */
#include "engine/input/input_stream.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/bit_cast.h"

namespace engine {

namespace {

// These values are part of the stored format. kKnown is the sum of the seven flags (1 + 2 + 4 +
// ... + 64 = 127) and has to grow with a new one, or the reader rejects it.
enum : uint8_t {
    kStep = 1,
    kHorizontal = 2,
    kStick = 4,
    kScripted = 8,
    kKeys = 16,
    kPointers = 32,
    kScreen = 64,
    kKnown = 127,
};
enum : uint8_t { kDown = 1, kPressed = 2, kReleased = 4, kHidden = 8 };

// Low byte first, whatever the machine's own order: 320 in two bytes becomes 64, 1.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutF32(std::string& out, float v) {
    Put(out, BitCast<uint32_t>(v), 4);
}

uint8_t PointerFlags(const Pointer& p) {
    return static_cast<uint8_t>((p.down ? kDown : 0) | (p.pressed ? kPressed : 0) |
                                (p.released ? kReleased : 0) | (p.hidden ? kHidden : 0));
}

}  // namespace

// Resetting the last frame matters as much as emptying the bytes: the next frame must be packed
// against the defaults a new reader starts from.
void InputStreamWriter::Clear() {
    bytes_.clear();
    last_ = {};
    frames_ = 0;
}

void InputStreamWriter::Append(const InputFrame& f) {
    // Floats compare by their bits: -0 and 0 steer alike but replay apart.
    auto differs = [](float a, float b) { return BitCast<uint32_t>(a) != BitCast<uint32_t>(b); };
    uint8_t flags = 0;
    if (differs(f.dt, last_.dt)) flags |= kStep;
    if (differs(f.horizontal, last_.horizontal)) flags |= kHorizontal;
    if (differs(f.stick, last_.stick)) flags |= kStick;
    if (differs(f.scriptedStick, last_.scriptedStick) || f.stickScripted != last_.stickScripted)
        flags |= kScripted;
    if (f.keysDown != last_.keysDown || f.keysHeld != last_.keysHeld) flags |= kKeys;
    if (f.pointers != last_.pointers) flags |= kPointers;
    if (f.screenWidth != last_.screenWidth || f.screenHeight != last_.screenHeight)
        flags |= kScreen;

    bytes_.push_back(static_cast<char>(flags));
    if (flags & kStep) PutF32(bytes_, f.dt);
    if (flags & kHorizontal) PutF32(bytes_, f.horizontal);
    if (flags & kStick) PutF32(bytes_, f.stick);
    if (flags & kScripted) {
        PutF32(bytes_, f.scriptedStick);
        Put(bytes_, f.stickScripted ? 1 : 0, 1);
    }
    if (flags & kKeys) {
        Put(bytes_, f.keysDown, 4);
        Put(bytes_, f.keysHeld, 4);
    }
    if (flags & kPointers) {
        // Slots equal to a default Pointer are left out. Fingers in slots 0 and 2 alone give mask
        // 5 and 1 + 2 * 13 = 27 bytes. A freed slot still holds its last position, so it usually
        // stays in the mask.
        uint32_t mask = 0;
        for (size_t i = 0; i < f.pointers.size(); ++i)
            if (f.pointers[i] != Pointer{}) mask |= 1u << i;
        Put(bytes_, mask, 1);
        for (size_t i = 0; i < f.pointers.size(); ++i) {
            if (!(mask & (1u << i))) continue;
            const Pointer& p = f.pointers[i];
            Put(bytes_, static_cast<uint32_t>(p.id), 4);
            PutF32(bytes_, p.position.x);
            PutF32(bytes_, p.position.y);
            Put(bytes_, PointerFlags(p), 1);
        }
    }
    if (flags & kScreen) {
        // Two bytes hold up to 65535, above the reader's kMaxScreenSide.
        Put(bytes_, static_cast<uint32_t>(f.screenWidth), 2);
        Put(bytes_, static_cast<uint32_t>(f.screenHeight), 2);
    }
    last_ = f;
    ++frames_;
}

// Counts finished frames, so the first frame is reported as frame 0.
void InputStreamReader::Fail(const char* what) const {
    throw InputStreamError(fmt::format("frame {}: {}", frames_, what));
}

void InputStreamReader::Need(size_t n) const {
    // at_ never passes the end, because each read checks first; the subtraction therefore cannot
    // wrap.
    if (bytes_.size() - at_ < n) Fail("the stream ends inside the frame");
}

uint8_t InputStreamReader::U8() {
    Need(1);
    return static_cast<uint8_t>(bytes_[at_++]);
}

uint16_t InputStreamReader::U16() {
    // Read in a statement of its own, because the order of two U8 calls inside one expression is
    // not fixed.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
}

uint32_t InputStreamReader::U32() {
    Need(4);
    uint32_t v = 0;
    // The cast to uint8_t keeps a byte above 127 from being sign-extended over the higher bits.
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes_[at_++])} << (8 * i);
    return v;
}

float InputStreamReader::F32() {
    return BitCast<float>(U32());
}

float InputStreamReader::Finite(float lo, float hi, const char* what) {
    const float v = F32();
    // NaN needs the isfinite test, since both comparisons are false for it.
    if (!std::isfinite(v) || v < lo || v > hi) Fail(what);
    return v;
}

bool InputStreamReader::Next(InputFrame& out) {
    if (atEnd()) return false;
    // Built on a copy: out, last_ and the count change only once the whole frame has passed. After
    // a throw at_ may stand inside the frame, so reading cannot resume.
    InputFrame f = last_;
    const uint8_t flags = U8();
    if (flags & ~kKnown) Fail("unknown fields");
    if (flags & kStep) f.dt = Finite(0, kMaxStep, "a time step outside 0 to 1 s");
    if (flags & kHorizontal) f.horizontal = Finite(-1, 1, "an axis past full");
    if (flags & kStick) f.stick = Finite(-1, 1, "a stick past full");
    if (flags & kScripted) {
        f.scriptedStick = Finite(-1, 1, "a scripted stick past full");
        const uint8_t on = U8();
        if (on > 1) Fail("a scripted stick neither on nor off");
        f.stickScripted = on == 1;
    }
    if (flags & kKeys) {
        f.keysDown = U32();
        f.keysHeld = U32();
        // Key::Count is 10, so the mask is 1023 and a set bit 10 or higher fails.
        const uint32_t keys = (1u << static_cast<int>(Key::Count)) - 1;
        if ((f.keysDown | f.keysHeld) & ~keys) Fail("an unknown key");
    }
    if (flags & kPointers) {
        const uint8_t mask = U8();
        if (mask >> Input::kMaxPointers) Fail("a pointer slot past the last");
        // Each slot is replaced, so one missing from the mask goes back to a default Pointer
        // instead of keeping the last frame's.
        for (size_t i = 0; i < f.pointers.size(); ++i) {
            Pointer p;
            if (mask & (1u << i)) {
                p.id = static_cast<int>(U32());
                p.position.x = Finite(-1e6f, 1e6f, "a pointer off any screen");
                p.position.y = Finite(-1e6f, 1e6f, "a pointer off any screen");
                const uint8_t pf = U8();
                if (pf & ~(kDown | kPressed | kReleased | kHidden)) Fail("unknown pointer flags");
                p.down = pf & kDown;
                p.pressed = pf & kPressed;
                p.released = pf & kReleased;
                p.hidden = pf & kHidden;
            }
            f.pointers[i] = p;
        }
    }
    if (flags & kScreen) {
        f.screenWidth = U16();
        f.screenHeight = U16();
    }
    // Checked on every frame, not just when the size changes. The last frame starts at 0 by 0, so
    // a stream whose first frame carries no screen fails here.
    if (f.screenWidth < 1 || f.screenHeight < 1 || f.screenWidth > kMaxScreenSide ||
        f.screenHeight > kMaxScreenSide)
        Fail("no screen size");
    last_ = f;
    out = f;
    ++frames_;
    return true;
}

}  // namespace engine
