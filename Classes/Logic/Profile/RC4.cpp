/*
 * Builds a 256-byte permutation from the key, then steps through it to make one keystream byte per
 * data byte. Encode reruns the key setup on each call, so applying it twice with the same key
 * restores the data.
 */
#include "Logic/Profile/RC4.h"

#include <cstring>
#include <utility>

#include "engine/core/Log.h"

RC4::RC4(std::string cipherKey) : key(std::move(cipherKey)) {}

void RC4::init(const std::string& cipherKey) {
    const size_t length = std::strlen(cipherKey.c_str());
    for (int k = 0; k < 256; ++k) state[k] = static_cast<uint8_t>(k);
    // Without key bytes, k % length would divide by zero; the table then stays 0 to 255 in order.
    if (length > 0) {
        uint8_t index = 0;
        for (int k = 0; k < 256; ++k) {
            index = static_cast<uint8_t>(index + state[k] +
                                         static_cast<uint8_t>(cipherKey[k % length]));
            SwapBytes(state, k, index);
        }
    }
    i = 0;
    j = 0;
}

// The casts wrap both indexes at 256, keeping them inside the table.
uint8_t RC4::keyItem() {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + state[i]);
    SwapBytes(state, i, j);
    return state[static_cast<uint8_t>(state[i] + state[j])];
}

void RC4::SwapBytes(uint8_t* array, int a, int b) {
    std::swap(array[a], array[b]);
}

void RC4::Encode(uint8_t* buffer, int length) {
    if (length <= 0 || buffer == nullptr) return;
    if (std::strlen(key.c_str()) == 0) {
        engine::log("hackyhack: RC4 has an empty key; data left unchanged");
        return;
    }
    init(key);
    for (int k = 0; k < length; ++k) buffer[k] ^= keyItem();
}
