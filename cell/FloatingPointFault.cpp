/*
 * Each fault kind yields a string literal, so what() never allocates.
 */
#include "cell/FloatingPointFault.h"

const char* EFloatingPointFault::what() const noexcept
{
    switch (kind_) {
    case TFaultKind::InvalidOperation: return "不正な浮動小数点数演算命令";
    case TFaultKind::DivisionByZero: return "0 による浮動小数点数除算";
    case TFaultKind::Overflow: return "浮動小数点数のオーバーフロー";
    }
    // Reached only by values outside the enumerators.
    return "不正な浮動小数点数演算命令";
}
