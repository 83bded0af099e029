/*
 * The VM pointer kept by rememberJavaVM is the shared state: attachCurrentThread turns it into a
 * JNIEnv for the calling thread, so a VM must be remembered before any thread can be attached.
 * Attaching also arms a thread-local object whose destructor detaches, which leaves callers
 * nothing to undo. The text helpers take a JNIEnv and go through UTF-16 in both directions,
 * putting U+FFFD where the input cannot be decoded.
 */
#include "Classes/module/JniSupport.h"

#include <atomic>
#include <vector>

namespace hotdog {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// A thread that the bridge attached is detached when it ends: a thread that exits while still
// attached leaks its Java peer (and aborts the process on Android).
struct AttachedThread {
    JavaVM* vm = nullptr;
    // vm stays null on threads that were already attached when they asked, so those are left
    // attached for their owner to detach.
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Codes above the 16-bit range become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
// upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, uint32_t code) {
    if (code >= 0x10000) {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
}

// Malformed bytes become U+FFFD rather than being passed to the VM, which may abort on them.
std::u16string utf8ToUtf16(const std::string& in) {
    // Smallest code that needs 0, 1, 2 or 3 continuation bytes, indexed by extra; a smaller result
    // is an overlong form and is rejected. The bytes C0 80 decode to 0, below 0x80, and end up as
    // two U+FFFD.
    static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        int extra;
        uint32_t code;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the string, so a sequence cut off at the end
        // fails here before any byte past it is read.
        bool ok = i + static_cast<size_t>(extra) < in.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(in[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok || code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        // E2 82 AC arrives here as 0x20AC: 0x2, then 0x82, then 0x20AC as each continuation byte
        // adds six bits.
        appendUtf16(out, code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

// The compare-and-exchange stores vm only while the pointer is still null, so concurrent first
// calls agree on one VM.
void rememberJavaVM(JavaVM* vm) {
    JavaVM* expected = nullptr;
    if (vm) g_vm.compare_exchange_strong(expected, vm);
}

JavaVM* rememberedJavaVM() { return g_vm.load(); }

JNIEnv* attachCurrentThread() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("NativeThread");
    args.group = nullptr;
    // The JNI headers of the JDK and of Android disagree on the first parameter's type.
#ifdef __ANDROID__
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
#endif
    t_attached.vm = vm;
    return env;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::u16string text = utf8ToUtf16(utf8);
    jstring result = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!result) clearJavaException(env);
    return result;
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearJavaException(env);
        return std::string();
    }
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        uint32_t code = chars[i];
        // A high surrogate counts only with a low one after it: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600, and the extra increment consumes the second unit.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        appendUtf8(out, code);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

bool clearJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // prints it and clears it
    env->ExceptionClear();
    return true;
}

}  // namespace hotdog
