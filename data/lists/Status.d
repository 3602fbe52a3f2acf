In progress
Waiting for client information
Ready for review
Reviewed
Ready to file
Filed
