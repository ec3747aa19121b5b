#pragma once

// The control-panel link over libusb-1.0.
//
// The libusb calls go through a table (LibUsbApi) so that a test can stand in
// for the library and walk every failure of the opening sequence; the program
// always uses LibUsbApi::real().

#include "UsbBackend.h"

#include <libusb.h>

#include <sys/types.h>

struct LibUsbApi {
    int (*init)(libusb_context** ctx);
    void (*exit)(libusb_context* ctx);
    ssize_t (*get_device_list)(libusb_context* ctx, libusb_device*** list);
    void (*free_device_list)(libusb_device** list, int unrefDevices);
    int (*get_device_descriptor)(libusb_device* dev, libusb_device_descriptor* desc);
    int (*open)(libusb_device* dev, libusb_device_handle** handle);
    void (*close)(libusb_device_handle* handle);
    int (*kernel_driver_active)(libusb_device_handle* handle, int interfaceNumber);
    int (*detach_kernel_driver)(libusb_device_handle* handle, int interfaceNumber);
    int (*claim_interface)(libusb_device_handle* handle, int interfaceNumber);
    int (*release_interface)(libusb_device_handle* handle, int interfaceNumber);
    libusb_device* (*get_device)(libusb_device_handle* handle);
    int (*get_active_config_descriptor)(libusb_device* dev, libusb_config_descriptor** config);
    int (*get_config_descriptor)(libusb_device* dev, uint8_t index, libusb_config_descriptor** config);
    void (*free_config_descriptor)(libusb_config_descriptor* config);
    int (*bulk_transfer)(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                         int* transferred, unsigned int timeout);

    static const LibUsbApi& real();
};

class LibUsbBackend : public UsbBackend
{
public:
    static constexpr int kInterface = 0;

    explicit LibUsbBackend(const LibUsbApi& api = LibUsbApi::real());
    ~LibUsbBackend() override;
    LibUsbBackend(const LibUsbBackend&) = delete;
    LibUsbBackend& operator=(const LibUsbBackend&) = delete;

    bool open(unsigned short vid, unsigned short pid) override;
    void close() override;
    bool isOpen() const override { return _pDevHandle != nullptr; }

    int bulkOut(unsigned char endpoint, const unsigned char* data, int len, int* transferred,
                unsigned int timeoutMs) override;
    int bulkIn(unsigned char endpoint, unsigned char* data, int len, int* transferred,
               unsigned int timeoutMs) override;

    // What the backend holds right now; all false when closed.
    struct Held {
        bool context;
        bool handle;
        bool interfaceClaimed;
    };
    Held held() const { return {_pContext != nullptr, _pDevHandle != nullptr, _bClaimed}; }

private:
    // Undoes whatever the opening sequence took so far.
    void releaseAll(libusb_device** list);

    const LibUsbApi& _Api;
    libusb_context* _pContext = nullptr;
    libusb_device_handle* _pDevHandle = nullptr;
    bool _bClaimed = false;
};
