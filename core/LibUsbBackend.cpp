/*
 * Opens the control panel over libusb through the LibUsbApi table. The sequence inits a context,
 * lists the devices, picks the first whose vendor and product ids match, opens it, detaches any
 * bound kernel driver, claims interface 0 and reads configuration 0. Any failing step calls
 * releaseAll, which gives back whatever was taken so far, so a failed open leaves held() all
 * false. open closes any earlier link first. bulkOut and bulkIn return kUsbNoDevice until an open
 * succeeds.
 */
#include "LibUsbBackend.h"
#include "LinkLog.h"

const LibUsbApi& LibUsbApi::real()
{
    // Built once on first use and shared by every backend made with the default argument.
    static const LibUsbApi api = {
        libusb_init,
        libusb_exit,
        libusb_get_device_list,
        libusb_free_device_list,
        libusb_get_device_descriptor,
        libusb_open,
        libusb_close,
        libusb_kernel_driver_active,
        libusb_detach_kernel_driver,
        libusb_claim_interface,
        libusb_release_interface,
        libusb_get_device,
        libusb_get_active_config_descriptor,
        libusb_get_config_descriptor,
        libusb_free_config_descriptor,
        libusb_bulk_transfer,
    };
    return api;
}

LibUsbBackend::LibUsbBackend(const LibUsbApi& api)
    : _Api(api)
{
}

LibUsbBackend::~LibUsbBackend()
{
    close();
}

void LibUsbBackend::releaseAll(libusb_device** list)
{
    if (list)
        _Api.free_device_list(list, 1);
    // The interface is released before its handle is closed, and the handle is closed before its
    // context exits.
    if (_bClaimed)
        _Api.release_interface(_pDevHandle, kInterface);
    _bClaimed = false;
    if (_pDevHandle)
        _Api.close(_pDevHandle);
    _pDevHandle = nullptr;
    if (_pContext)
        _Api.exit(_pContext);
    _pContext = nullptr;
}

bool LibUsbBackend::open(unsigned short vid, unsigned short pid)
{
    close();

    int rc = _Api.init(&_pContext);
    if (rc < 0) {
        qCDebug(lcUsb, "init error:%d", rc);
        // Cleared so that a later releaseAll does not exit a context that init did not give.
        _pContext = nullptr;
        return false;
    }

    libusb_device** list = nullptr;
    const ssize_t count = _Api.get_device_list(_pContext, &list);
    if (count < 0) {
        qCDebug(lcUsb, "get device list error:%zd", count);
        releaseAll(nullptr);
        return false;
    }

    libusb_device* panel = nullptr;
    // The scan also stops at the list's null terminator; with several matching panels, the first
    // one listed is used.
    for (ssize_t i = 0; i < count && list[i]; ++i) {
        libusb_device_descriptor desc{};
        rc = _Api.get_device_descriptor(list[i], &desc);
        if (rc < 0) {
            qCDebug(lcUsb, "get device descriptor error:%d", rc);
            releaseAll(list);
            return false;
        }
        if (desc.idVendor == vid && desc.idProduct == pid) {
            panel = list[i];
            break;
        }
    }
    if (!panel) {
        qCDebug(lcUsb, "find dev error");
        releaseAll(list);
        return false;
    }

    rc = _Api.open(panel, &_pDevHandle);
    if (rc < 0 || !_pDevHandle) {
        qCDebug(lcUsb, "open device error:%d", rc);
        // Cleared so that releaseAll does not close a handle that open did not give.
        _pDevHandle = nullptr;
        releaseAll(list);
        return false;
    }

    // The detach result is not checked; the claim below decides whether the interface can be used.
    if (_Api.kernel_driver_active(_pDevHandle, kInterface) == 1) {
        _Api.detach_kernel_driver(_pDevHandle, kInterface);
        qCDebug(lcUsb, "driver error");
    }

    rc = _Api.claim_interface(_pDevHandle, kInterface);
    if (rc < 0) {
        qCDebug(lcUsb, "claim interface error:%d", rc);
        releaseAll(list);
        return false;
    }
    // Set only after the claim succeeds, so releaseAll releases an interface only when it holds
    // it.
    _bClaimed = true;

    // The descriptors are only read: a panel whose first configuration
    // cannot be read is not used.
    libusb_config_descriptor* config = nullptr;
    if (_Api.get_active_config_descriptor(panel, &config) == 0 && config)
        _Api.free_config_descriptor(config);
    // Reset between reads, so a failed read cannot hand the previous, already freed pointer to
    // free_config_descriptor.
    config = nullptr;
    const int rc0 = _Api.get_config_descriptor(panel, 0, &config);
    if (rc0 == 0 && config)
        _Api.free_config_descriptor(config);
    config = nullptr;
    if (_Api.get_config_descriptor(panel, 1, &config) == 0 && config)
        _Api.free_config_descriptor(config);

    if (rc0 < 0) {
        qCDebug(lcUsb, "get config descriptor error:%d", rc0);
        releaseAll(list);
        return false;
    }
    // The list and its device references can go now, because the open handle keeps its own
    // reference to the panel.
    _Api.free_device_list(list, 1);
    return true;
}

void LibUsbBackend::close()
{
    releaseAll(nullptr);
}

int LibUsbBackend::bulkOut(unsigned char endpoint, const unsigned char* data, int len, int* transferred,
                           unsigned int timeoutMs)
{
    if (!_pDevHandle)
        return kUsbNoDevice;
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    return _Api.bulk_transfer(_pDevHandle, endpoint, const_cast<unsigned char*>(data), len, transferred, timeoutMs);
}

int LibUsbBackend::bulkIn(unsigned char endpoint, unsigned char* data, int len, int* transferred,
                          unsigned int timeoutMs)
{
    if (!_pDevHandle)
        return kUsbNoDevice;
    return _Api.bulk_transfer(_pDevHandle, endpoint, data, len, transferred, timeoutMs);
}

// Keeping these codes equal to libusb's lets bulkOut and bulkIn pass bulk_transfer's result
// through unchanged.
static_assert(UsbBackend::kUsbTimeout == LIBUSB_ERROR_TIMEOUT, "timeout code follows libusb");
static_assert(UsbBackend::kUsbNoDevice == LIBUSB_ERROR_NO_DEVICE, "no-device code follows libusb");
