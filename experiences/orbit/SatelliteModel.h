#pragma once
// The spacecraft's consumables: fuel and time, each with its initial and current amount.
namespace Tenvar {

class SatelliteModel {
public:
    SatelliteModel() = default;
    SatelliteModel(float fuel, float time) noexcept
        : _initFuel(fuel), _initTime(time), _currFuel(fuel), _currTime(time) {}

    [[nodiscard]] float CurrFuel() const noexcept { return _currFuel; }
    [[nodiscard]] float CurrTime() const noexcept { return _currTime; }
    [[nodiscard]] float InitFuel() const noexcept { return _initFuel; }

    /// Current amounts back to the initial ones.
    void Reset() noexcept {
        _currFuel = _initFuel;
        _currTime = _initTime;
    }
    void SetZeros() noexcept {
        _currFuel = 0.0f;
        _currTime = 0.0f;
    }
    /// May leave the fuel slightly below 0 after the last burning step.
    void UseFuel(float amount) noexcept { _currFuel -= amount; }
    /// The time budget is carried but never consumed.
    void UseTime(float /*amount*/) noexcept {}
    [[nodiscard]] bool HasEnoughFuel() const noexcept { return _currFuel > 0.0f; }
    /// Current over initial fuel; 0 for a model without initial fuel (instead of 0 / 0).
    [[nodiscard]] float GetNormlizedFuelLevel() const noexcept {
        return _initFuel > 0.0f ? _currFuel / _initFuel : 0.0f;
    }

private:
    float _initFuel = 0.0f;
    float _initTime = 0.0f;
    float _currFuel = 0.0f;
    float _currTime = 0.0f;
};

}  // namespace Tenvar
