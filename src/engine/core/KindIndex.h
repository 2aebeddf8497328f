#pragma once
// Answers "is this component a T" without a dynamic_cast on every lookup. Each concrete
// component class gets a small dense number when its first instance is attached; each
// type asked for keeps a table by that number, filled by one dynamic_cast the first time a
// class meets it. Classes the tables cannot describe (not yet attached) take the cast.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class KindIndex {
public:
    // The number of a concrete class; from 1, stable for the process.
    static uint32_t Of(const std::type_info& concrete);

    // dynamic_cast<T*>(c), answered from the tables. C is the component type (a template
    // parameter so this header needs no complete Component).
    template <class T, class C> static T* Cast(C* c) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, std::remove_cv_t<C>>) {
            return c;
        } else {
            if (!c) return nullptr;
            const uint32_t k = c->kindIndex();
            std::vector<uint8_t>& t = table<U>;
            if (k == 0) return dynamic_cast<T*>(c);
            if (k >= t.size()) t.resize(k + 1, kUnknown);
            uint8_t& e = t[k];
            if (e == kUnknown) {
                T* p = dynamic_cast<T*>(c);
                e = p ? kYes : kNo;
                return p;
            }
            if (e == kNo) return nullptr;
            if constexpr (requires(C* p) { static_cast<T*>(p); }) return static_cast<T*>(c);
            else return dynamic_cast<T*>(c);  // an interface beside the component: a cross cast
        }
    }

private:
    static constexpr uint8_t kUnknown = 0, kNo = 1, kYes = 2;
    template <class U> static inline std::vector<uint8_t> table;
};

}  // namespace eng
